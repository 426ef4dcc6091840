#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Bounds.h"

namespace engine {

template <class T>
class ClassBuilder;
class Object;

struct TargetGroupMember {
  Handle<Object> target;
  float weight = 1;  // 0 leaves it out
  float radius = 1;  // world units around its position that must stay in view
  template <class B>
  static void Reflect(B& b) {
    b.Field("target", &TargetGroupMember::target)
        .Field("weight", &TargetGroupMember::weight)
        .Field("radius", &TargetGroupMember::radius);
  }
};

enum class GroupPositionMode { GroupCenter = 0, GroupAverage = 1 };

// Objects a camera keeps in view together. Its own object is moved to the group's centre each
// frame (by the camera rig), so cameras may follow or look at it like any object.
class TargetGroup : public Component {
 public:
  std::vector<TargetGroupMember> members;
  GroupPositionMode positionMode = GroupPositionMode::GroupCenter;

  static void Reflect(ClassBuilder<TargetGroup>& c);

  // Adds the object, or updates its weight and radius when it is a member already.
  void AddMember(Object* target, float weight, float radius);
  void RemoveMember(Object* target);
  int FindMember(const Object* target) const;
  // No live member with a weight.
  bool IsEmpty() const;
  // The box around every live weighted member's sphere; a point at the group's own position
  // when it is empty.
  Bounds BoundingBox() const;
  // The box's centre (GroupCenter) or the members' weighted mean position (GroupAverage).
  glm::vec3 Center() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::GroupPositionMode, "GroupCenter", "GroupAverage");
