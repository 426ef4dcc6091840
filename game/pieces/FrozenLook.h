#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Object;
}

namespace game {

class SoldierPiece;

// Shows the soldier's ice shell exactly while it is frozen and alive, so a frozen enemy reads
// as such on the board until its army thaws it.
class FrozenLook : public engine::Component {
 public:
  engine::Handle<SoldierPiece> soldier;  // found on the same object when not set
  engine::Handle<engine::Object> shell;

  static void Reflect(engine::ClassBuilder<FrozenLook>& c);
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  engine::Handle<SoldierPiece> found_;  // the soldier on the same object, looked up once
};

}  // namespace game
