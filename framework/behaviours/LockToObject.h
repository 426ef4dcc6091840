#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

// Copies the target's world position and rotation at start and each frame.
class LockToObject : public engine::Component {
 public:
  engine::Handle<engine::Object> target;

  static void Reflect(engine::ClassBuilder<LockToObject>& c) { c.Field("target", &LockToObject::target); }

 protected:
  void Start() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow() {
    if (!target) return;
    const engine::Transform& t = target->GetTransform();
    GetTransform().SetPositionAndRotation(t.Position(), t.Rotation());
  }
};

}  // namespace Vorlund
