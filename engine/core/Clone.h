#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class CloneContext;
class Object;
class Reflectable;
class Scene;
class World;

// Deep copies of object hierarchies, the way templates are instantiated: every object, every
// registered component and every declared field. References into the copied hierarchy are
// redirected to the copy; references outside it are kept.
std::unique_ptr<Object> CloneHierarchy(World& world, const Object& original);
// Fills an empty object (not yet running) with a copy of original: the way a template
// instance inside another file is built.
void CloneInto(World& world, const Object& original, Object& target);
// Copies of all children of a container, as one hierarchy (references between them are kept
// inside the copy). Used to load scenes.
std::vector<std::unique_ptr<Object>> CloneChildren(World& world, const Object& container);

// A copy of a running hierarchy of another world, made a root of scene in world: declared
// fields, then, once the copy has awoken, enabled and started, each component's running state
// (Component::CopyRunningState), then afterStart. References outside the hierarchy become what
// outside answers. Routines and delayed calls are not copied: their hosts start them again.
Object* CopyRunningHierarchy(World& world, const Object& original, Scene& scene,
                             const std::function<Reflectable*(Reflectable*)>& outside,
                             const std::function<void(const CloneContext&)>& afterStart = {});

}  // namespace engine
