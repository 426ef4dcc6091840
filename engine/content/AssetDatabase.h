#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

class ContentCache;
class LoadContext;
class Object;
class Scene;
class Template;
struct AssetProvider;
class World;

// The world's assets, by path below the content folder. Each is read from "<path>.json" on first
// use and kept for the whole run. Files:
//   asset     {"type": "IntVariable", "value": 3, ...fields}
//   template  {"type": "Template", "root": OBJECT}
//   scene     {"type": "Scene", "objects": [OBJECT, ...]}     (scenes/<name>.json)
//   OBJECT    {"name": "Lid", "active": true, "tag": "", "layer": 0, "position": [x,y,z],
//              "rotation": [x,y,z] (degrees), "scale": [x,y,z],
//              "components": [{"type": "MeshRenderer", "enabled": true, ...fields}],
//              "children": [OBJECT, ...]}
//           or {"template": "templates/crate", "name": ..., "position": ..., "active": ...,
//              "set": {"Spinner": {...fields}, "Body/Lid:MeshRenderer": {...}}}
// Folders with an asset provider of the type registry hold files of the
// provider's own format instead; Load and LoadAll read them through the provider.
// Loading errors name the file and the JSON path; they are collected, not thrown.
class AssetDatabase {
 public:
  // With a content cache, files come from it and the folder is never read.
  AssetDatabase(World& world, std::filesystem::path contentDir, std::shared_ptr<const ContentCache> cache = nullptr);
  static constexpr size_t kMaxContentFileBytes = size_t{16} << 20;
  ~AssetDatabase();

  // The asset at path, loading it on first use; null (with error) when missing or broken.
  Asset* Load(const std::string& path, std::string* error = nullptr);
  template <class T>
  T* Load(const std::string& path) {
    return dynamic_cast<T*>(Load(path));
  }
  // An asset made in code, registered under path; its OnEnable runs at once.
  template <class T>
  T* Create(const std::string& path) {
    return Create<T>(path, [](T&) {});
  }
  // The same, with fields set by init before OnEnable runs (a variable's initial value).
  template <class T, class Init>
  T* Create(const std::string& path, Init&& init) {
    auto made = std::make_unique<T>();
    T* raw = made.get();
    init(*raw);
    Register(path, std::move(made));
    Enable(*raw);
    return raw;
  }
  bool Has(const std::string& path) const { return assets_.count(path) != 0; }
  // Assets made in code on first use under a path prefix ("builtin/cube"), instead of a file.
  using Maker = std::function<Asset*(World&, const std::string& path)>;
  void AddMaker(std::string prefix, Maker maker) { makers_.emplace_back(std::move(prefix), std::move(maker)); }

  bool HasScene(const std::string& name) const;
  // Fills a scene that is being loaded with the objects of scenes/<name>.json.
  void BuildScene(Scene& scene);

  const std::vector<std::string>& Errors() const { return errors_; }
  void ClearErrors() { errors_.clear(); }
  // A load error found after the load, when an asset did the work it left to first use.
  void AddError(std::string error) { errors_.push_back(std::move(error)); }
  // What loading dropped with a warning (see LoadContext::Warning); validate-content counts them.
  const std::vector<std::string>& Warnings() const { return warnings_; }
  const std::filesystem::path& ContentDir() const { return contentDir_; }
  // A file's text below the content folder ("levels/1-01.level"), from the shared content when
  // the world has it, else from the disk.
  bool ReadContent(const std::string& relative, std::string& out) const;
  // Every asset, template and scene below the content folder; returns the number of files read.
  size_t LoadAll();
  // Whether LoadAll is under way: an asset that leaves work to its first use (a clip's sound)
  // does it at once, so every file is checked whole.
  bool LoadingAll() const { return loadingAll_; }

  void Shutdown();

 private:
  friend class DocumentLoader;
  void Register(const std::string& path, std::unique_ptr<Asset> asset);
  void Enable(Asset& asset);
  // Enables what the loads that just ended made (nested loads wait for the outermost).
  void EnablePending();
  Asset* LoadFile(const std::string& path, std::string* error);
  Asset* LoadProvided(const AssetProvider& provider, const std::string& path, std::string* error);
  Template* SceneTemplate(const std::string& name);
  enum class FileState { Ok, Missing, TooLarge, Malformed };
  // A file's text, from the shared content or the disk.
  FileState ReadText(const std::string& relative, std::string& out) const;
  // A file's parsed document: from the shared content, or parsed into own; parseError holds
  // the parser's message for a malformed one.
  FileState ReadDocument(const std::string& relative, nlohmann::json& own, const nlohmann::json*& doc,
                         std::string& parseError) const;
  // How the documents this database reads load the assets they point to.
  LoadContext::AssetLoader AssetLoader();

  World& world_;
  std::filesystem::path contentDir_;
  std::shared_ptr<const ContentCache> cache_;
  std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
  std::vector<Asset*> loadOrder_;
  std::vector<Asset*> pendingEnable_;
  std::unordered_map<std::string, std::unique_ptr<Template>> scenes_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
  std::vector<std::pair<std::string, Maker>> makers_;
  int depth_ = 0;
  bool loadingAll_ = false;
};

}  // namespace engine
