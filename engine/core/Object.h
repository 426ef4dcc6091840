#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// A scene object: a named node of the hierarchy with a transform and components.
// It owns its children and its components. An object is active in the hierarchy when it and
// all its ancestors are active and it stands in a loaded scene; template prototypes stand in
// no scene, so they never run.
class Object final : public Reflectable {
 public:
  Object(World& world, std::string name);
  ~Object() override;

  World& GetWorld() const { return *world_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  Scene* GetScene() const { return scene_; }
  Object* Parent() const { return parent_; }
  // Moves the object under a new parent (or to its scene's roots when null). With
  // worldPositionStays the world position and rotation are kept.
  void SetParent(Object* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Object* Child(size_t index) const { return children_[index].get(); }
  // A descendant by a path of names separated by '/'.
  Object* Find(std::string_view path) const;
  Object* Root();
  bool IsDescendantOf(const Object* ancestor) const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyPending() const { return destroyPending_; }
  // True while the object or one of its ancestors is being torn down (destroyed or unloaded
  // with its scene): hooks running then must not move it elsewhere.
  bool IsBeingDestroyed() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth first, this object included.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_ || !scene_)
      if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_ || !scene_)
      for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t index) const { return components_[index].get(); }

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  friend class Cloner;
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Object> DetachFromOwner();
  void AttachTo(Object* parent, Scene* scene, std::unique_ptr<Object> self);
  bool ShouldBeActive() const;

  World* world_;
  Scene* scene_ = nullptr;
  Object* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool destroying_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
