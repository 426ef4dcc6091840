#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class World;

// A named set of root objects. Objects of a scene run once the scene is loaded.
class Scene {
 public:
  Scene(World& world, std::string name, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  World& GetWorld() const { return world_; }

  size_t RootCount() const { return roots_.size(); }
  Object* Root(size_t index) const { return roots_[index].get(); }
  Object* FindRoot(std::string_view name) const;
  // A root or descendant by a '/'-separated path from the roots: "Main Camera/Rig".
  Object* Find(std::string_view path) const;

 private:
  friend class World;
  friend class Object;
  World& world_;
  std::string name_;
  int handle_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
