#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class World;
class Reflectable;
class Asset;
class Object;

// State of loading one authored file: where in the JSON we are (for error messages), where
// errors go, and how references inside the same document are found.
class LoadContext {
 public:
  // Picks what a reference means on the object it names: the object itself or a component.
  using Picker = Reflectable* (*)(Object&);
  using Resolver = std::function<Reflectable*(std::string_view path, const Picker& pick, std::string& error)>;

  // Loads the asset at a path, or leaves why it cannot in error (the asset database's Load).
  using AssetLoader = std::function<Asset*(const std::string& path, std::string& error)>;

  LoadContext(World& world, std::string file, std::vector<std::string>& errors, AssetLoader loadAsset)
      : world_(world), file_(std::move(file)), errors_(errors), loadAsset_(std::move(loadAsset)) {}

  World& GetWorld() const { return world_; }
  const std::string& File() const { return file_; }

  // "/components/2/health": the JSON path of the value being read.
  std::string Path() const;
  void Error(std::string_view message);
  size_t ErrorCount() const { return errors_.size(); }

  class Scope {
   public:
    Scope(LoadContext& c, std::string_view key) : c_(c) { c_.path_.emplace_back(key); }
    Scope(LoadContext& c, size_t index) : c_(c) { c_.path_.push_back(std::to_string(index)); }
    ~Scope() { c_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& c_;
  };

  // References to objects and components inside the document ("/Body/Gun").
  void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
  Reflectable* Resolve(std::string_view path, const Picker& pick);
  // References to assets by path ("channels/onDoorOpened").
  Asset* LoadAsset(std::string_view path);

 private:
  World& world_;
  std::string file_;
  std::vector<std::string>& errors_;
  std::vector<std::string> path_;
  Resolver resolver_;
  AssetLoader loadAsset_;
};

// Maps the originals of a cloned hierarchy to their copies, so that references inside the
// hierarchy point into the copy and references outside it stay as they are, or, for a copy into
// another world, become what the outside function answers (that world's asset of the same path).
class CloneContext {
 public:
  using Outside = std::function<Reflectable*(Reflectable* original)>;

  void Map(const Reflectable* original, Reflectable* copy) { map_[original] = copy; }
  void SetOutside(Outside outside) { outside_ = std::move(outside); }
  Reflectable* Remap(Reflectable* original) const {
    auto it = map_.find(original);
    if (it != map_.end()) return it->second;
    return outside_ && original ? outside_(original) : original;
  }
  template <class T>
  T* Remapped(T* original) const {
    return original ? dynamic_cast<T*>(Remap(original)) : nullptr;
  }

 private:
  std::unordered_map<const Reflectable*, Reflectable*> map_;
  Outside outside_;
};

}  // namespace engine
