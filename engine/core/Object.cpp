/*
 * Maintains the object tree, in which a parent's child list or a scene's root list owns each
 * attached object. Whether an object is active is cached in activeInHierarchy_; SetActive and
 * SetParent compare that cache with ShouldBeActive and tell the world only when the two differ.
 * Reparenting detaches, attaches, restores the pose if asked and settles activity last.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  // Children first, then components, so that handles to them go empty in a sensible order.
  children_.clear();
  components_.clear();
}

bool Object::ShouldBeActive() const {
  if (!activeSelf_ || !scene_ || !scene_->loaded_) return false;
  // Reads the parent's cached flag instead of climbing the tree, so a parent's flag must be up to
  // date before its children are tested.
  return parent_ ? parent_->activeInHierarchy_ : true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  activeSelf_ = active;
  const bool should = ShouldBeActive();
  if (should == activeInHierarchy_) return;
  if (should)
    world_->OnActivated(*this);
  else
    world_->OnDeactivated(*this);
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The links must be set before the world awakes the component, because its hooks may ask for the
  // object, world or transform.
  raw->SetObject(this);
  components_.push_back(std::move(component));
  world_->StructureChanged();
  if (activeInHierarchy_) world_->AwakeAndEnable(*raw);
  return raw;
}

// Walks one name per step: "A/B" looks for child A, then for B below it. An empty path gives this
// object. Among children of the same name the first not pending destruction wins, and later ones
// are not tried if the rest of the path fails.
Object* Object::Find(std::string_view path) const {
  const Object* current = this;
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& child : current->children_)
      if (child->name_ == name && !child->destroyPending_) {
        next = child.get();
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(current);
}

bool Object::IsBeingDestroyed() const {
  for (const Object* o = this; o; o = o->parent_)
    if (o->destroying_) return true;
  return false;
}

Object* Object::Root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool Object::IsDescendantOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void Object::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

std::unique_ptr<Object> Object::DetachFromOwner() {
  auto take = [this](std::vector<std::unique_ptr<Object>>& list) -> std::unique_ptr<Object> {
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy this object while its
    // own method runs.
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    return self;
  };
  std::unique_ptr<Object> self;
  if (parent_)
    self = take(parent_->children_);
  else if (scene_)
    self = take(scene_->roots_);
  parent_ = nullptr;
  transform_.ParentChanged();
  world_->StructureChanged();
  return self;
}

void Object::AttachTo(Object* parent, Scene* scene, std::unique_ptr<Object> self) {
  parent_ = parent;
  transform_.ParentChanged();
  world_->StructureChanged();
  // Comes before the root branch below, which reads the scene_ set here.
  SetSceneRecursive(parent ? parent->scene_ : scene);
  if (parent)
    parent->children_.push_back(std::move(self));
  else if (scene_)
    scene_->roots_.push_back(std::move(self));
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  // Refusing itself and its own descendants as parent keeps the tree free of cycles.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
  // The world pose is read while the old parent still applies.
  const glm::vec3 position = transform_.Position();
  const glm::quat rotation = transform_.Rotation();
  Scene* scene = scene_;
  std::unique_ptr<Object> self = DetachFromOwner();
  if (!self) return;  // an unowned prototype root cannot be re-parented this way
  AttachTo(parent, scene, std::move(self));
  if (worldPositionStays) transform_.SetPositionAndRotation(position, rotation);
  // Checked after the move, so hooks run by the world see the new parent and pose.
  const bool should = ShouldBeActive();
  if (should != activeInHierarchy_) {
    if (should)
      world_->OnActivated(*this);
    else
      world_->OnDeactivated(*this);
  }
}

}  // namespace engine
