/*
 * Turns paths into assets and scene names into prototype object trees, read from the shared
 * content cache when there is one and from the content folder otherwise. Load answers from the
 * assets it holds, then from the makers, then from a file, which LoadFile parses as JSON or hands
 * to a provider. Loads nest as assets point to each other: depth_ counts them, and assets made
 * from files wait in pendingEnable_ until the outermost load ends. Failures are gathered as text
 * in errors_ while the caller gets null or an empty scene. BuildScene clones the prototype kept
 * under the scene's name.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/ContentCache.h"
#include "engine/content/DocumentLoader.h"
#include "engine/content/Template.h"
#include "engine/core/Clone.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

enum class Read { Ok, Missing, TooLarge };

// One content file, at most kMaxContentFileBytes: a runaway file is an error, not a memory hog.
Read ReadFile(const std::filesystem::path& file, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return Read::Missing;
  std::ifstream in(file, std::ios::binary);
  if (!in) return Read::Missing;
  out.clear();
  char buffer[1 << 16];
  // The last read comes up short and fails, yet its bytes count, hence the gcount test. A file of
  // 70000 bytes gives 65536, then 4464 with the stream failed, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    // Tested before appending, so out never grows past the limit; a file of exactly the limit
    // still passes.
    if (out.size() + static_cast<size_t>(in.gcount()) > AssetDatabase::kMaxContentFileBytes) return Read::TooLarge;
    out.append(buffer, static_cast<size_t>(in.gcount()));
  }
  return Read::Ok;
}

std::string TooLarge(const std::string& shown) {
  // Shifting by 20 turns bytes into megabytes: 16 << 20 is shown as 16.
  return shown + ": the file is larger than " + std::to_string(AssetDatabase::kMaxContentFileBytes >> 20) + " MB";
}

std::string StemOf(const std::string& path) {
  // "templates/crate" gives "crate"; a path without a slash is its own stem.
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Depth of nested loads: enables run once the outermost load is done, so cycles see whole assets.
struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  // Runs on early returns too, so a failed load cannot leave the depth raised and hold back later
  // enables.
  ~DepthGuard() { --depth; }
};

}  // namespace

AssetDatabase::AssetDatabase(World& world, std::filesystem::path contentDir, std::shared_ptr<const ContentCache> cache)
    : world_(world), contentDir_(std::move(contentDir)), cache_(std::move(cache)) {}

// Callers may use out only after Ok: a file that proves too large on disk leaves the part read so
// far in it.
AssetDatabase::FileState AssetDatabase::ReadText(const std::string& relative, std::string& out) const {
  if (cache_) {
    const ContentCache::File* file = cache_->Find(relative);
    if (!file) return FileState::Missing;
    if (file->tooLarge) return FileState::TooLarge;
    out = file->text;
    return FileState::Ok;
  }
  if (contentDir_.empty()) return FileState::Missing;
  switch (ReadFile(contentDir_ / relative, out)) {
    case Read::Ok: return FileState::Ok;
    case Read::TooLarge: return FileState::TooLarge;
    default: return FileState::Missing;
  }
}

bool AssetDatabase::ReadContent(const std::string& relative, std::string& out) const {
  return ReadText(relative, out) == FileState::Ok;
}

// On Ok, doc points either into the cache, which must not be changed, or at own, which the caller
// has to keep alive as long as it uses doc. On any other result doc is null.
AssetDatabase::FileState AssetDatabase::ReadDocument(const std::string& relative, nlohmann::json& own,
                                                     const nlohmann::json*& doc, std::string& parseError) const {
  doc = nullptr;
  if (cache_) {
    const ContentCache::File* file = cache_->Find(relative);
    if (!file) return FileState::Missing;
    if (file->tooLarge) return FileState::TooLarge;
    if (!file->parsed) {
      parseError = file->parseError;
      return FileState::Malformed;
    }
    doc = &file->document;
    return FileState::Ok;
  }
  std::string text;
  if (const FileState read = ReadText(relative, text); read != FileState::Ok) return read;
  try {
    own = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::exception& e) {  // also numbers too large for a double
    parseError = e.what();
    return FileState::Malformed;
  }
  doc = &own;
  return FileState::Ok;
}

AssetDatabase::~AssetDatabase() = default;

// From here on Load finds the asset by its path, even before its fields are read. loadOrder_ keeps
// a plain pointer for Shutdown, while assets_ owns the asset.
void AssetDatabase::Register(const std::string& path, std::unique_ptr<Asset> asset) {
  asset->world_ = &world_;
  asset->path_ = path;
  asset->name_ = StemOf(path);
  loadOrder_.push_back(asset.get());
  assets_[path] = std::move(asset);
}

void AssetDatabase::EnablePending() {
  // The list is moved out first because an OnEnable may load more assets, which append to
  // pendingEnable_ and may enter this method again; looping over the member itself would then
  // break.
  auto pending = std::move(pendingEnable_);
  pendingEnable_.clear();
  for (Asset* a : pending) Enable(*a);
}

void AssetDatabase::Enable(Asset& asset) {
  if (asset.enabled_) return;
  // Set before the call, so an OnEnable that leads back here does not run twice.
  asset.enabled_ = true;
  asset.OnEnable();
}

LoadContext::AssetLoader AssetDatabase::AssetLoader() {
  return [this](const std::string& path, std::string& error) { return Load(path, &error); };
}

Asset* AssetDatabase::Load(const std::string& path, std::string* error) {
  // This also answers a cycle: when A loads B and B points back to A, B gets A's pointer although
  // A's fields are still being read.
  if (auto it = assets_.find(path); it != assets_.end()) return it->second.get();
  // Made in code: this database's makers, then the program's. A path under a maker's prefix that
  // no maker answers is missing (it is never read from a file).
  bool underMaker = false;
  auto ask = [&](const std::string& prefix, const auto& make) -> Asset* {
    // rfind from position 0 matches at the start of the path only, so "builtin/" fits
    // "builtin/cube" but not "my/builtin/cube".
    if (path.rfind(prefix, 0) != 0) return nullptr;
    underMaker = true;
    return make(world_, path);
  };
  // A maker that returns null passes the path on to the next one whose prefix fits.
  for (auto& [prefix, maker] : makers_)
    if (Asset* made = ask(prefix, maker)) return made;
  for (const AssetMaker& maker : world_.Types().AssetMakers())
    if (Asset* made = ask(maker.prefix, maker.make)) return made;
  if (underMaker) {
    if (error) *error = "no asset '" + path + "'";
    return nullptr;
  }
  Asset* asset = nullptr;
  {
    DepthGuard guard(depth_);
    asset = LoadFile(path, error);
  }
  // If A loads B, the depth is still 1 when B is done, so B waits; it falls to 0 after A, and B is
  // enabled before A. This also runs when A failed, so the assets it did load are not left
  // waiting.
  if (depth_ == 0) EnablePending();
  return asset;
}

Asset* AssetDatabase::LoadFile(const std::string& path, std::string* error) {
  // Fills the caller's message only. What belongs in the collected list is added to errors_
  // separately; a missing file is not, so the caller decides how to report it.
  auto fail = [&](std::string message) -> Asset* {
    if (error) *error = message;
    return nullptr;
  };
  // Keeps paths below the content folder. The empty test must come first, since path[0] is read
  // after it, and ".." is refused anywhere, even inside a name such as "a..b".
  if (path.empty() || path.find("..") != std::string::npos || path[0] == '/')
    return fail("bad asset path '" + path + "'");
  if (const AssetProvider* provider = world_.Types().FindAssetProvider(path)) return LoadProvided(*provider, path, error);
  const std::string file = path + ".json";
  const std::string shown = "content/" + file;
  nlohmann::json own;
  const nlohmann::json* parsed = nullptr;
  std::string parseError;
  switch (ReadDocument(file, own, parsed, parseError)) {
    case FileState::Ok: break;
    case FileState::Missing: return fail("no asset '" + path + "'");
    case FileState::TooLarge:
      errors_.push_back(TooLarge(shown));
      return fail("asset '" + path + "' is too large");
    case FileState::Malformed:
      errors_.push_back(shown + ": malformed JSON: " + parseError);
      return fail("asset '" + path + "' is malformed");
  }
  const nlohmann::json& doc = *parsed;
  LoadContext context(world_, shown, errors_, AssetLoader());
  context.SetWarnings(&warnings_);
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    context.Error("an asset file needs a \"type\"");
    return fail("asset '" + path + "' has no type");
  }
  const std::string type = doc["type"].get<std::string>();
  const ClassInfo* info = world_.Types().Find(type);
  // The kind test is what makes the cast to Asset below valid; a component's type name is refused
  // here.
  if (!info || info->kind != ClassKind::Asset || !info->create) {
    LoadContext::Scope s(context, "type");
    context.Error("unknown asset type '" + type + "'");
    return fail("asset '" + path + "' has an unknown type");
  }
  std::unique_ptr<Reflectable> made = info->create();
  auto* asset = static_cast<Asset*>(made.release());
  // Registered before the fields are read, so that assets pointing at each other find this one
  // instead of loading it again without end.
  Register(path, std::unique_ptr<Asset>(asset));

  if (auto* tmpl = dynamic_cast<Template*>(asset)) {
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "type" && it.key() != "root") {
        LoadContext::Scope s(context, it.key());
        context.Error("unknown field '" + it.key() + "'");
      }
    if (!doc.contains("root")) {
      context.Error("a template needs a \"root\" object");
    } else {
      // Built when first asked for, from the shared document (or this database's own copy).
      std::shared_ptr<const nlohmann::json> kept;
      // own dies when this method returns, but the builder runs later, so the document moves to
      // shared storage. After the move doc refers to an emptied value, which is why root is taken
      // from kept. A cached document needs no copy, as cache_ holds it.
      if (parsed == &own) kept = std::make_shared<const nlohmann::json>(std::move(own));
      const nlohmann::json* root = kept ? &(*kept)["root"] : &doc["root"];
      // Capturing kept keeps alive the document root points into. The lambda also holds this
      // database, so the template must not be built after the database is gone.
      tmpl->SetBuilder([this, shown, root, kept](Template& built) {
        {
          DepthGuard guard(depth_);
          LoadContext building(world_, shown, errors_, AssetLoader());
          building.SetWarnings(&warnings_);
          DocumentLoader loader(world_, building);
          {
            LoadContext::Scope s(building, "root");
            // The whole object tree is built before LoadFields fills in its fields.
            built.SetRoot(loader.BuildRoot(*root, {"root"}));
          }
          if (Object* prototype = built.Root()) loader.LoadFields(*prototype);
        }
        // The inner block has ended the guard by now, so a build asked for outside any load
        // enables its assets at once, while one inside a load leaves them to the outermost.
        if (depth_ == 0) EnablePending();
      });
    }
  } else {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() == "type") continue;
      LoadContext::Scope s(context, it.key());
      const FieldInfo* field = info->FindField(it.key());
      if (!field) {
        // A field that is not known costs an error but not the asset: the remaining fields are
        // still loaded.
        context.Error("unknown field '" + it.key() + "'");
        continue;
      }
      field->load(*asset, it.value(), context);
    }
    // Called after the loop, so an asset can rely on its fields being set; a clip needs its file
    // name by then.
    asset->OnLoaded(context);
  }
  pendingEnable_.push_back(asset);
  return asset;
}

Asset* AssetDatabase::LoadProvided(const AssetProvider& provider, const std::string& path, std::string* error) {
  const std::string file = path + provider.extension;
  std::string text;
  const FileState read = ReadText(file, text);
  if (read != FileState::Ok) {
    if (read == FileState::TooLarge) errors_.push_back(TooLarge("content/" + file));
    if (error) *error = read == FileState::TooLarge ? "asset '" + path + "' is too large" : "no asset '" + path + "'";
    return nullptr;
  }
  // The count tells whether the provider explained its own failure; the general message is added
  // only if it did not, so one broken file is not reported twice.
  const size_t before = errors_.size();
  std::unique_ptr<Asset> made = provider.make ? provider.make(world_, path, text, "content/" + file, errors_) : nullptr;
  if (!made) {
    if (errors_.size() == before) errors_.push_back("content/" + file + ": could not be made into an asset");
    if (error) *error = "asset '" + path + "' is broken";
    return nullptr;
  }
  Asset* raw = made.get();
  Register(path, std::move(made));
  // Enabled like an asset from JSON, but OnLoaded is not called for it: the provider hands over a
  // finished asset.
  pendingEnable_.push_back(raw);
  return raw;
}

bool AssetDatabase::HasScene(const std::string& name) const {
  if (scenes_.count(name)) return true;
  if (contentDir_.empty() || name.find("..") != std::string::npos) return false;
  if (cache_) return cache_->Has("scenes/" + name + ".json");
  // With an error code, a failing file system query answers false instead of throwing.
  std::error_code ec;
  return std::filesystem::exists(contentDir_ / "scenes" / (name + ".json"), ec);
}

Template* AssetDatabase::SceneTemplate(const std::string& name) {
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.get();
  const std::string file = "scenes/" + name + ".json";
  const std::string shown = "content/" + file;
  auto scene = std::make_unique<Template>();
  Template* raw = scene.get();
  // Kept before the file is read: a file that fails leaves an empty scene under this name, so
  // later calls return that without reading or reporting again. The result is therefore never
  // null.
  scenes_[name] = std::move(scene);
  Object& container = raw->CreateRoot(world_, name);
  nlohmann::json own;
  const nlohmann::json* parsed = nullptr;
  std::string parseError;
  switch (ReadDocument(file, own, parsed, parseError)) {
    case FileState::Ok: break;
    case FileState::TooLarge: errors_.push_back(TooLarge(shown)); return raw;
    case FileState::Malformed: errors_.push_back(shown + ": malformed JSON: " + parseError); return raw;
    default: errors_.push_back(shown + ": cannot be read"); return raw;
  }
  const nlohmann::json& doc = *parsed;
  LoadContext context(world_, shown, errors_, AssetLoader());
  context.SetWarnings(&warnings_);
  // Holds back enabling until this method returns, so the callers, BuildScene and LoadAll, run
  // EnablePending themselves.
  DepthGuard guard(depth_);
  // "type" is compared only when it is a text: value() would throw on any other kind.
  const bool isScene = doc.is_object() && doc.contains("type") && doc["type"].is_string() && doc["type"] == "Scene";
  if (!isScene || !doc.contains("objects") ||
      !doc["objects"].is_array()) {
    context.Error("a scene file is {\"type\": \"Scene\", \"objects\": [...]}");
    return raw;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "type" && it.key() != "objects") {
      LoadContext::Scope s(context, it.key());
      context.Error("unknown field '" + it.key() + "'");
    }
  DocumentLoader loader(world_, context);
  {
    LoadContext::Scope s(context, "objects");
    const auto& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
      LoadContext::Scope si(context, i);
      // The last argument is the object's place in the document: the fourth object gets
      // {"objects", "3"}.
      loader.BuildChild(container, objects[i], {"objects", std::to_string(i)});
    }
  }
  // Runs once all the objects are built, not after each one.
  loader.LoadFields(container);
  return raw;
}

void AssetDatabase::BuildScene(Scene& scene) {
  Template* prototype = SceneTemplate(scene.Name());
  // The assets the scene uses are enabled before its objects are cloned into the world.
  if (depth_ == 0) EnablePending();
  // The container made by SceneTemplate stays behind as the prototype; its children are copied and
  // become the scene's roots, so the same scene can be built again.
  for (auto& root : CloneChildren(world_, *prototype->Root())) {
    world_.AdoptRoot(scene, std::move(root));
  }
}

size_t AssetDatabase::LoadAll() {
  if (contentDir_.empty()) return 0;
  std::vector<std::string> assets;
  std::vector<std::string> scenes;
  std::vector<std::string> files;
  if (cache_) {
    files = cache_->Files();
  } else {
    // The iterator's paths start with the folder's own text: cut it off rather than ask the
    // file system for relative paths.
    const std::string root = contentDir_.generic_string();
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file(ec)) continue;
      std::string rel = it->path().generic_string();
      if (rel.compare(0, root.size(), root) != 0) continue;
      // With the root "content", "content/levels/a.json" becomes "/levels/a.json", and the loop
      // below strips the slash.
      rel.erase(0, root.size());
      while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
      files.push_back(std::move(rel));
    }
  }
  for (const std::string& rel : files) {
    // A provider's folder holds only its own files, each one asset.
    if (const AssetProvider* provider = world_.Types().FindAssetProvider(rel)) {
      const std::string& ext = provider->extension;
      // The name must be longer than the extension, so a file named just like it gives no empty
      // path.
      if (rel.size() > ext.size() && rel.compare(rel.size() - ext.size(), ext.size(), ext) == 0)
        assets.push_back(rel.substr(0, rel.size() - ext.size()));
      continue;
    }
    if (rel.size() < 5 || rel.compare(rel.size() - 5, 5, ".json") != 0) continue;
    const std::string stem = rel.substr(0, rel.size() - 5);
    // "scenes/main.json" has the stem "scenes/main" and is kept as "main", since SceneTemplate
    // adds the folder and extension again.
    if (stem.rfind("scenes/", 0) == 0)
      scenes.push_back(stem.substr(7));
    else
      assets.push_back(stem);
  }
  // Folders are walked in no fixed order; sorting gives the same load order, and so the same order
  // of errors, on each machine.
  std::sort(assets.begin(), assets.end());
  std::sort(scenes.begin(), scenes.end());
  loadingAll_ = true;
  for (auto& a : assets) {
    std::string error;
    const size_t before = errors_.size();
    Asset* asset = Load(a, &error);
    // A missing asset sets error without touching errors_, so it is added here; one that already
    // recorded its reason is not listed twice.
    if (!asset && errors_.size() == before) errors_.push_back("content/" + a + ".json: " + error);
    if (auto* tmpl = dynamic_cast<Template*>(asset)) tmpl->Root();  // every file checked whole
  }
  for (auto& s : scenes) SceneTemplate(s);
  loadingAll_ = false;
  if (depth_ == 0) EnablePending();
  // Counts the files tried, including those that failed.
  return assets.size() + scenes.size();
}

void AssetDatabase::Shutdown() {
  // Last registered is disabled first, and all of them before any is destroyed, so an OnDisable
  // can still reach other assets.
  for (auto it = loadOrder_.rbegin(); it != loadOrder_.rend(); ++it)
    if ((*it)->enabled_) {
      (*it)->enabled_ = false;
      (*it)->OnDisable();
    }
  // The scene prototypes go first, as their objects may point at assets; loadOrder_ is emptied
  // before assets_ destroys what it points to.
  scenes_.clear();
  loadOrder_.clear();
  assets_.clear();
}

}  // namespace engine
