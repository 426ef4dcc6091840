/*
 * Picks the shot that could take out the last enemy and plays a slow-motion follow of its bullet.
 * Check chooses a soldier and hangs a one-time listener on its shot; when that fires, StartEffect
 * finds the bullet and starts the Effect routine, which drives the camera priority, the world's
 * time scale and the physics step. Start must have run before an effect, since the step is scaled
 * from the value it saves. Stop can cut the routine short at any stage.
 */
#include "game/turns/SlowMotionCamera.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/rig/VirtualCamera.h"
#include "game/board/Faction.h"
#include "game/pieces/DefaultShooting.h"
#include "game/pieces/PieceBehavior.h"
#include "game/pieces/SoldierPiece.h"

namespace game {
namespace {

// Real seconds of a phase that may be authored as 0: such a phase is over at once.
float Progress(float s, float realDelta, float duration) { return duration > 0 ? s + realDelta / duration : 1.0f; }

}  // namespace

void SlowMotionCamera::Reflect(engine::ClassBuilder<SlowMotionCamera>& c) {
  c.Field("playerFaction", &SlowMotionCamera::playerFaction)
      .Field("enemyFactions", &SlowMotionCamera::enemyFactions)
      .Field("cam", &SlowMotionCamera::cam)
      .Field("onSlowMotionStartEvent", &SlowMotionCamera::onSlowMotionStartEvent)
      .Field("timeScale", &SlowMotionCamera::timeScale)
      .Field("delay", &SlowMotionCamera::delay)
      .Field("slowDownTime", &SlowMotionCamera::slowDownTime)
      .Field("slowTime", &SlowMotionCamera::slowTime)
      .Field("speedUpTime", &SlowMotionCamera::speedUpTime)
      .Method("Check", &SlowMotionCamera::Check)
      .Method("StartEffect", &SlowMotionCamera::StartEffect)
      .Method("Stop", &SlowMotionCamera::Stop);
}

// Saved before any slow motion touches it; Effect scales from this value and Stop puts it back.
void SlowMotionCamera::Start() { startFixedStep = GetWorld().GetTime().fixedDeltaTime; }

void SlowMotionCamera::Check() {
  size_t enemies = 0;
  for (const Faction* faction : enemyFactions)
    if (faction)
      for (auto& soldier : faction->ActivePieces())
        if (soldier) ++enemies;
  // Two enemies left, or none, means no slow motion, and a shot armed by an earlier call stays
  // armed.
  if (enemies != 1 || !playerFaction) return;

  SoldierPiece* chosen = nullptr;
  int best = std::numeric_limits<int>::max();
  // A copy: asking a soldier what it sees must not disturb the walk through the list.
  const auto soldiers = playerFaction->ActivePieces();
  for (auto& handle : soldiers) {
    SoldierPiece* soldier = handle.Get();
    if (!soldier) continue;
    int distance = 0;
    // An enemy at distance 1 is too close to follow a bullet to. The strict comparison keeps the
    // first soldier on a tie: with distances 1, 4 and 4 the second soldier is chosen.
    if (soldier->HasEnemyInSight(distance) && distance > 1 && distance < best) {
      best = distance;
      chosen = soldier;
    }
  }
  if (!chosen || !chosen->Shooting()) return;
  if (armed_) *armed_ = false;  // a shot chosen earlier and never fired is forgotten
  piece = chosen;
  armed_ = std::make_shared<bool>(true);
  engine::Handle<SlowMotionCamera> self(this);
  // The listener owns a share of its own flag, so clearing the old flag above disarms an old
  // listener even after armed_ points to a new one. The handle lets it find out that the camera is
  // gone.
  chosen->Shooting()->OnFire().AddListener([self, armed = armed_] {
    if (!*armed) return;
    *armed = false;
    if (SlowMotionCamera* camera = self.Get()) camera->StartEffect();
  });
}

void SlowMotionCamera::StartEffect() {
  SoldierPiece* soldier = piece.Get();
  auto* shooter = soldier ? dynamic_cast<DefaultShooting*>(soldier->Shooting()) : nullptr;
  if (!shooter) return;
  if (armed_) *armed_ = false;
  engine::Object* bullet = shooter->Bullet();
  // Without a live bullet there is nothing to follow, so neither the event nor the effect starts.
  if (!bullet || !bullet->ActiveInHierarchy()) return;
  if (onSlowMotionStartEvent) onSlowMotionStartEvent->Raise();
  // Two running effects would both write the time scale, so the earlier one ends first.
  StopRoutine(effect_);
  effect_ = StartRoutine(Effect(engine::Handle<engine::Object>(bullet)));
}

void SlowMotionCamera::Stop() {
  StopRoutine(effect_);
  engine::Time& time = GetWorld().GetTime();
  time.timeScale = 1;
  time.fixedDeltaTime = startFixedStep;
  if (engine::VirtualCamera* camera = cam.Get()) camera->SetPriority(restPriority);
}

engine::Routine SlowMotionCamera::Effect(engine::Handle<engine::Object> target) {
  engine::Time& time = GetWorld().GetTime();
  // Without a camera or target only the camera work is skipped; the slow motion still plays.
  if (engine::VirtualCamera* camera = cam.Get(); camera && target) {
    camera->SetFollow(target.Get());
    camera->GetTransform().SetPosition(target->GetTransform().Position() + camera->followOffset);
    camera->SetPriority(followPriority);
  }
  co_await engine::WaitSeconds(delay);
  for (float s = 0; s < 1;) {
    // Unscaled time keeps the ramp from being stretched by its own slow-down: with slowDownTime
    // 0.5 and frames of 0.1 real seconds, s grows by 0.2 a frame.
    s = Progress(s, time.unscaledDeltaTime, slowDownTime);
    // Blends from 1 to timeScale: with timeScale 0.5 and a smoothed value of 0.5 the game runs at
    // 0.75.
    time.timeScale = 1 + (timeScale - 1) * Smoothstep(s);
    time.fixedDeltaTime = startFixedStep * timeScale;
    co_await engine::NextFrame();
  }
  co_await engine::WaitRealSeconds(slowTime);
  // The camera lets go before the game speeds up, not after.
  if (engine::VirtualCamera* camera = cam.Get()) camera->SetPriority(restPriority);
  for (float s = 0; s < 1;) {
    s = Progress(s, time.unscaledDeltaTime, speedUpTime);
    time.timeScale = timeScale + (1 - timeScale) * Smoothstep(s);
    time.fixedDeltaTime = startFixedStep * timeScale;
    co_await engine::NextFrame();
  }
}

}  // namespace game
