/*
 * Copies object trees in separate passes. The first builds every object and component and records
 * each original with its copy in a CloneContext; the second copies the reflected fields, when all
 * copies exist and references can be redirected to them. CopyRunningHierarchy adds a third pass
 * for running state, made after the copy has joined the world and its pending starts have run.
 */
#include "engine/core/Clone.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Cloner {
 public:
  explicit Cloner(World& world) : world_(world), types_(world.Types()) {}

  std::unique_ptr<Object> CopyTree(const Object& o) {
    auto copy = std::make_unique<Object>(world_, o.name_);
    CopyInto(o, *copy);
    return copy;
  }

  // Fills an empty object with a copy of o's state, components and children.
  void CopyInto(const Object& o, Object* copy) {
    copy->tag_ = o.tag_;
    copy->layer_ = o.layer_;
    copy->activeSelf_ = o.activeSelf_;
    copy->transform_.SetLocalPosition(o.transform_.LocalPosition());
    copy->transform_.SetLocalRotation(o.transform_.LocalRotation());
    copy->transform_.SetLocalScale(o.transform_.LocalScale());
    // Mapped before the components and children are visited, so the context knows the object by
    // the time any field is copied.
    context_.Map(&o, copy);
    for (auto& c : o.components_) {
      if (c->destroyed_) continue;
      const ClassInfo* info = types_.ClassOf(*c);
      if (!info || !info->create) {
        world_.GetLog().Error("cannot copy a component of an unregistered class on '" + o.name_ + "'");
        continue;
      }
      // Ownership leaves the unique_ptr here and is taken up by components_ below. The static_cast
      // relies on ClassOf having been asked about a component, so what create makes is one too.
      std::unique_ptr<Reflectable> made = info->create();
      auto* component = static_cast<Component*>(made.release());
      component->SetObject(copy);
      component->enabled_ = c->enabled_;
      copy->components_.emplace_back(component);
      context_.Map(c.get(), component);
      // Only noted here: the field values wait for CopyFields, because they may refer to objects
      // not copied yet.
      pairs_.push_back({info, c.get(), component});
    }
    for (auto& child : o.children_) {
      std::unique_ptr<Object> childCopy = CopyTree(*child);
      childCopy->parent_ = copy;
      childCopy->transform_.ParentChanged();
      childCopy->world_->StructureChanged();
      childCopy->SetSceneRecursive(copy->scene_);
      copy->children_.push_back(std::move(childCopy));
    }
  }

  void CopyInto(const Object& o, Object& target) { CopyInto(o, &target); }

  // Must follow the last CopyTree or CopyInto call. A field in the first child that refers to the
  // last child finds its copy only once the whole tree is mapped.
  void CopyFields() {
    for (auto& p : pairs_) p.info->ForEachField([&](const FieldInfo& f) { f.copy(*p.copy, *p.original, context_); });
  }

  void CopyRunningStates() {
    for (auto& p : pairs_) p.copy->CopyRunningState(*p.original, context_);
  }

  CloneContext& Context() { return context_; }

 private:
  struct Pair {
    const ClassInfo* info;
    const Component* original;
    Component* copy;
  };
  World& world_;
  const TypeRegistry& types_;
  CloneContext context_;
  std::vector<Pair> pairs_;
};

std::unique_ptr<Object> CloneHierarchy(World& world, const Object& original) {
  Cloner cloner(world);
  auto copy = cloner.CopyTree(original);
  cloner.CopyFields();
  return copy;
}

// Adds to the target and removes nothing from it, so components or children it already has would
// stay beside the copies. The target also keeps its own name.
void CloneInto(World& world, const Object& original, Object& target) {
  Cloner cloner(world);
  cloner.CopyInto(original, target);
  cloner.CopyFields();
}

// One Cloner serves all the children, so a reference from one sibling to another leads to the
// sibling's copy. The container itself is not copied or mapped.
std::vector<std::unique_ptr<Object>> CloneChildren(World& world, const Object& container) {
  Cloner cloner(world);
  std::vector<std::unique_ptr<Object>> out;
  for (size_t i = 0; i < container.ChildCount(); ++i) out.push_back(cloner.CopyTree(*container.Child(i)));
  cloner.CopyFields();
  return out;
}

Object* CopyRunningHierarchy(World& world, const Object& original, Scene& scene,
                             const std::function<Reflectable*(Reflectable*)>& outside,
                             const std::function<void(const CloneContext&)>& afterStart) {
  Cloner cloner(world);
  cloner.Context().SetOutside(outside);
  std::unique_ptr<Object> copy = cloner.CopyTree(original);
  cloner.CopyFields();
  Object* raw = copy.get();
  world.AdoptRoot(scene, std::move(copy));
  // Starts run before the running state is copied; in the other order a start could overwrite the
  // state just brought over.
  world.RunPendingStarts();
  cloner.CopyRunningStates();
  if (afterStart) afterStart(cloner.Context());
  return raw;
}

}  // namespace engine
