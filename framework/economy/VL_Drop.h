#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Action.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/core/Random.h"
#include "engine/routines/Routine.h"

namespace engine {
class Object;
}

namespace Vorlund {

class VL_Currency;
class VL_Drop;

enum class SpaceDimensions { _2D = 0, _3D = 1 };

// A timed animation of one drop (its spawn, collection or disappearance), run on a host
// component; onComplete is called once when it ends.
class VL_DropAnimation : public engine::Asset {
 public:
  engine::RoutineHandle PlayRoutine(engine::Component& runner, VL_Drop& drop, std::function<void()> onComplete);

 protected:
  virtual engine::Routine Play(engine::Handle<VL_Drop> drop) = 0;

 private:
  engine::Routine Run(engine::Handle<VL_Drop> drop, std::function<void()> onComplete);
};

// A curve of value over time as key points (time, value), read linearly and held past its ends.
struct VL_Curve {
  std::vector<glm::vec2> keys;
  float Evaluate(float t, float fallback) const;
};

// The drop hops aside on a curve while it grows to full size.
class VL_DropAnimationBounce : public VL_DropAnimation {
 public:
  SpaceDimensions movementSpace = SpaceDimensions::_3D;
  std::vector<glm::vec2> bounceCurve;  // height over normalised time; empty: a half sine
  float bounceHeight = 0.2f;
  float bounceDuration = 0.5f;
  float sideMovement = 0.5f;
  float growthDuration = 0.2f;
  float randomness = 0.2f;
  bool avoidCollisions = true;
  SpaceDimensions physicsMode = SpaceDimensions::_3D;
  int collisionMask = -1;
  float collisionRadius = 0.5f;

  static void Reflect(engine::ClassBuilder<VL_DropAnimationBounce>& c);

 protected:
  engine::Routine Play(engine::Handle<VL_Drop> drop) override;

 private:
  // Its own numbers, so that a coin's hop never changes the game's random draws.
  engine::Random random_{0x5eed};
};

// The drop's scale follows a curve over duration seconds.
class VL_DropAnimationScale : public VL_DropAnimation {
 public:
  float duration = 0.5f;
  std::vector<glm::vec2> scaleCurve;  // empty: 0 to 1

  static void Reflect(engine::ClassBuilder<VL_DropAnimationScale>& c);

 protected:
  engine::Routine Play(engine::Handle<VL_Drop> drop) override;
};

// A collectable object carrying an amount; pooled, so it returns to its pool when deactivated.
class VL_Drop : public engine::Component {
 public:
  struct AmountBasedStates {
    float fromValue = 0;
    engine::Handle<engine::Object> obj;
    template <class B>
    static void Reflect(B& b) {
      b.Field("fromValue", &AmountBasedStates::fromValue).Field("obj", &AmountBasedStates::obj);
    }
  };

  float defaultValue = 1;
  std::vector<AmountBasedStates> states;
  VL_DropAnimation* spawnAnimation = nullptr;
  VL_DropAnimation* collectAnimation = nullptr;
  VL_DropAnimation* despawnAnimation = nullptr;

  static void Reflect(engine::ClassBuilder<VL_Drop>& c);

  VL_DropAnimation* SpawnAnimation() const { return spawnAnimation; }
  VL_DropAnimation* CollectAnimation() const { return collectAnimation; }
  VL_DropAnimation* DespawnAnimation() const { return despawnAnimation; }

  float Value() const { return value_; }
  // Shows the state of the highest fromValue not above value (the first one when none is).
  void SetValue(float value);
  bool Pickable() const { return pickable_; }
  void SetPickable(bool value) { pickable_ = value; }
  bool ScreenObject() const { return screenObject_; }
  void SetScreenObject(bool value) { screenObject_ = value; }
  double TimeRec() const { return timeRec_; }
  void SetTimeRec(double value) { timeRec_ = value; }

  virtual void OnCollect() {}
  virtual void OnComplete() {}

 private:
  float value_ = 0;
  bool pickable_ = false;
  bool screenObject_ = false;
  double timeRec_ = 0;
};

// A drop of a currency: earned (without a notification) when collected, announced when it
// arrives, so the wallet's number changes as the coin lands.
class VL_CurrencyDrop : public VL_Drop {
 public:
  VL_Currency* currency = nullptr;

  static void Reflect(engine::ClassBuilder<VL_CurrencyDrop>& c);

  void OnCollect() override;
  void OnComplete() override;
};

class VL_DropEvent : public engine::EventChannel<engine::Handle<VL_Drop>> {};

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::SpaceDimensions, "_2D", "_3D");
