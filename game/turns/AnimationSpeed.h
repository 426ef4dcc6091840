#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {

class CoreLoopManager;
class PlayerArmy;

// Runs the game clock faster while a turn plays out (from the swipe until the player's army
// waits again), at the speed step the player chose; the waits for the swipe, pauses and the
// slow motion keep their own time scale. A tap during the slow-motion shot ends it.
class AnimationSpeed : public engine::Component {
 public:
  engine::Variable<int>* speed = nullptr;  // a step of PlaySettings::speeds
  engine::Handle<PlayerArmy> player;
  engine::Handle<CoreLoopManager> loop;

  static void Reflect(engine::ClassBuilder<AnimationSpeed>& c);

  float Applied() const { return applied_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Release();
  float applied_ = 0;  // the time scale this component set, 0 while it sets none
};

}  // namespace game
