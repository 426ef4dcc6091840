/*
 * Animates drops and applies their value. PlayRoutine wraps a concrete Play in Run, which waits
 * for it and then calls the completion callback. The animations hold the drop by handle and test
 * it again after every frame, because it can be destroyed while they are suspended. A currency
 * drop splits its effect in two: the amount is earned at OnCollect, and the new total is announced
 * at OnComplete.
 */
#include "framework/economy/VL_Drop.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/economy/VL_Currency.h"

namespace Vorlund {

// Needs the keys in ascending time order, since the first key at or after t ends the segment. With
// (0,0), (0.5,1), (1,0) and t = 0.75, the segment runs from 1 to 0 and the result is 1 - 0.25 /
// 0.5 = 0.5. Without keys the caller's fallback is returned.
float VL_Curve::Evaluate(float t, float fallback) const {
  if (keys.empty()) return fallback;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const glm::vec2 a = keys[i - 1], b = keys[i];
      const float span = b.x - a.x;
      return span <= 0 ? b.y : a.y + (b.y - a.y) * (t - a.x) / span;
    }
  }
  return keys.back().y;
}

engine::RoutineHandle VL_DropAnimation::PlayRoutine(engine::Component& runner, VL_Drop& drop,
                                                    std::function<void()> onComplete) {
  return runner.StartRoutine(Run(engine::Handle<VL_Drop>(&drop), std::move(onComplete)));
}

// Play also ends when the drop is gone, so the handle is checked again before onComplete; a
// destroyed drop never reports completion.
engine::Routine VL_DropAnimation::Run(engine::Handle<VL_Drop> drop, std::function<void()> onComplete) {
  engine::Routine body = Play(drop);
  co_await body;
  if (onComplete && drop) onComplete();
}

void VL_DropAnimationBounce::Reflect(engine::ClassBuilder<VL_DropAnimationBounce>& c) {
  c.Field("movementSpace", &VL_DropAnimationBounce::movementSpace)
      .Field("bounceCurve", &VL_DropAnimationBounce::bounceCurve)
      .Field("bounceHeight", &VL_DropAnimationBounce::bounceHeight)
      .Field("bounceDuration", &VL_DropAnimationBounce::bounceDuration)
      .Field("sideMovement", &VL_DropAnimationBounce::sideMovement)
      .Field("growthDuration", &VL_DropAnimationBounce::growthDuration)
      .Field("randomness", &VL_DropAnimationBounce::randomness)
      .Field("avoidCollisions", &VL_DropAnimationBounce::avoidCollisions)
      .Field("physicsMode", &VL_DropAnimationBounce::physicsMode)
      .Field("collisionMask", &VL_DropAnimationBounce::collisionMask)
      .Field("collisionRadius", &VL_DropAnimationBounce::collisionRadius);
}

engine::Routine VL_DropAnimationBounce::Play(engine::Handle<VL_Drop> drop) {
  if (!drop) co_return;
  engine::World& world = drop->GetWorld();
  engine::Random& random = random_;
  engine::Transform& t0 = drop->GetTransform();
  const glm::vec3 start = t0.LocalPosition();
  const float angle = random.Value() * glm::two_pi<float>();
  // Shortens the hop by a random share: a draw of 0.5 with randomness 0.2 gives 0.9 of the full
  // distance.
  const float k = 1 - random.Value() * randomness;
  const bool flat = movementSpace == SpaceDimensions::_2D;
  const glm::vec3 direction = flat ? glm::vec3(std::cos(angle) * k, std::sin(angle) * k, 0)
                                   : glm::vec3(std::cos(angle) * k, 0, std::sin(angle) * k);
  float side = sideMovement;
  // Looks ahead by the hop plus the drop's radius, then stops the radius short of the hit. With
  // both at 0.5 and a hit 0.7 away, side becomes 0.2; a hit closer than the radius gives 0, so the
  // drop hops in place. The length check keeps normalize away from a zero vector.
  if (avoidCollisions && physicsMode == SpaceDimensions::_3D && glm::length(direction) > 0) {
    engine::Ray ray{t0.Position(), glm::normalize(direction)};
    engine::RaycastHit hit;
    if (world.Get<engine::PhysicsWorld>().Raycast(ray, hit, sideMovement + collisionRadius, collisionMask, false)) {
      const glm::vec2 flatDistance(hit.point.x - ray.origin.x, hit.point.z - ray.origin.z);
      side = std::max(0.0f, glm::length(flatDistance) - collisionRadius);
    }
  }
  const glm::vec3 end = start + direction * side;
  const float k2 = 1 - random.Value() * randomness;
  // Rates are progress per second. A duration of zero uses 10000, which completes within any frame
  // of at least 0.1 ms.
  const float moveRate = bounceDuration > 0 ? k2 / bounceDuration : 10000.0f;
  const float growRate = growthDuration > 0 ? k2 / growthDuration : 10000.0f;
  const VL_Curve curve{bounceCurve};
  const glm::vec3 up(0, 1, 0);
  float t = 0;
  while (drop) {
    t += world.GetTime().deltaTime * moveRate;
    const float c = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep makes the sideways move start and stop gently, while the height follows the curve
    // on plain progress.
    const float s = c * c * (3 - 2 * c);
    const float height = curve.Evaluate(c, std::sin(c * glm::pi<float>()));
    engine::Transform& tr = drop->GetTransform();
    tr.SetLocalPosition(start + (end - start) * s + up * (bounceHeight * height));
    // Converts hop progress into growth progress. With durations of 0.5 and 0.2 the ratio is 2.5,
    // so full size is reached at t = 0.4; the random factor k2 cancels out.
    tr.SetLocalScale(glm::vec3(std::clamp(t * growRate / moveRate, 0.0f, 1.0f)));
    if (t >= 1) co_return;
    co_await engine::NextFrame();
  }
}

void VL_DropAnimationScale::Reflect(engine::ClassBuilder<VL_DropAnimationScale>& c) {
  c.Field("duration", &VL_DropAnimationScale::duration).Field("scaleCurve", &VL_DropAnimationScale::scaleCurve);
}

engine::Routine VL_DropAnimationScale::Play(engine::Handle<VL_Drop> drop) {
  const VL_Curve curve{scaleCurve};
  float t = 0;
  while (drop) {
    // The lower bound on duration prevents a division by zero and lets a zero duration finish
    // almost at once.
    t += drop->GetWorld().GetTime().deltaTime / std::max(duration, 0.0001f);
    drop->GetTransform().SetLocalScale(glm::vec3(curve.Evaluate(t, std::clamp(t, 0.0f, 1.0f))));
    if (t >= 1) co_return;
    co_await engine::NextFrame();
  }
}

void VL_Drop::Reflect(engine::ClassBuilder<VL_Drop>& c) {
  c.Field("defaultValue", &VL_Drop::defaultValue)
      .Field("states", &VL_Drop::states)
      .Field("spawnAnimation", &VL_Drop::spawnAnimation)
      .Field("collectAnimation", &VL_Drop::collectAnimation)
      .Field("despawnAnimation", &VL_Drop::despawnAnimation)
      .Method("SetValue", &VL_Drop::SetValue);
}

// The last matching entry wins, so states must be listed by ascending fromValue: with 0, 10 and
// 50, a value of 12 shows the second. Every other state object is deactivated, which clears what a
// reused drop showed before.
void VL_Drop::SetValue(float value) {
  value_ = value;
  if (states.empty()) return;
  size_t shown = 0;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].fromValue <= value) shown = i;
  for (size_t i = 0; i < states.size(); ++i)
    if (engine::Object* o = states[i].obj.Get()) o->SetActive(i == shown);
}

void VL_CurrencyDrop::Reflect(engine::ClassBuilder<VL_CurrencyDrop>& c) {
  c.Field("currency", &VL_CurrencyDrop::currency);
}

// Passing false holds back only the amount-changed notice; the total is stored and EarnedEvent
// raised right here.
void VL_CurrencyDrop::OnCollect() {
  if (currency) currency->Earn(Value(), false);
}

void VL_CurrencyDrop::OnComplete() {
  if (currency) currency->AnnounceAmount();
}

}  // namespace Vorlund
