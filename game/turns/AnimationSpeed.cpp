/*
 * Each frame this picks the time scale for the running turn and writes it to the world's clock.
 * The clock has several writers, so the component remembers the value it set and replaces or
 * resets the scale only while that value, or plain 1, is still there. A running slow motion takes
 * precedence and is cut short by a new touch.
 */
#include "game/turns/AnimationSpeed.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/hud/PlaySettings.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/PlayerArmy.h"
#include "game/turns/SlowMotionCamera.h"

namespace game {

void AnimationSpeed::Reflect(engine::ClassBuilder<AnimationSpeed>& c) {
  c.Field("speed", &AnimationSpeed::speed).Field("player", &AnimationSpeed::player).Field("loop", &AnimationSpeed::loop);
}

void AnimationSpeed::Update() {
  engine::World& world = GetWorld();
  const PlayerArmy* army = player.Get();
  const CoreLoopManager* turns = loop.Get();
  SlowMotionCamera* slow = army ? army->Smc() : nullptr;
  if (slow && slow->Running()) {
    applied_ = 0;  // the slow motion owns the clock now
    const engine::Input& input = world.GetInput();
    for (int i = 0; i < input.TouchCount(); ++i)
      if (input.GetTouch(i).phase == engine::TouchPhase::Began) {
        slow->Stop();
        break;
      }
    return;
  }
  engine::Time& time = world.GetTime();
  const bool turnPlays = army && turns && turns->Playing() && !army->WaitingForMove();
  // Without a speed variable, step 0 is used.
  const float factor = PlaySettings::SpeedOf(speed ? speed->Value() : 0);
  if (!turnPlays || factor == 1.0f) {
    Release();
    return;
  }
  // A pause (0) or any other owner's scale is left alone.
  if (time.timeScale == 1.0f || (applied_ != 0 && time.timeScale == applied_)) {
    time.timeScale = factor;
    applied_ = factor;
  }
}

void AnimationSpeed::Release() {
  engine::Time& time = GetWorld().GetTime();
  // A scale changed by another owner, such as a pause at 0, stays as it is; only the record of our
  // own is cleared.
  if (applied_ != 0 && time.timeScale == applied_) time.timeScale = 1;
  applied_ = 0;
}

void AnimationSpeed::OnDisable() { Release(); }

}  // namespace game
