#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "game/pieces/PieceBehavior.h"

namespace engine {
class Object;
}

namespace game {

// Turns a soldier to face a direction the short way round: a quarter turn takes one
// stepDuration, a half turn two.
class RotationBehavior : public PieceBehavior {
 public:
  engine::Handle<engine::Object> fixedPiece;  // keeps its world rotation while the soldier turns
  engine::Handle<engine::Object> pivot;       // its heading follows the soldier's
  engine::VoidEventChannel* onRotateEvent = nullptr;
  bool useWalkAnimation = true;

  static void Reflect(engine::ClassBuilder<RotationBehavior>& c);

  void OnBehaviorStart(Direction input, SoldierPiece* piece) override;
  void OnBehaviorUpdate(Direction input, SoldierPiece* piece, float t) override;
  void OnBehaviorEnd(Direction input, SoldierPiece* piece) override;

  float StartY() const { return startY_; }
  float EndY() const { return endY_; }

  // The shortest signed turn in degrees from one heading to another, in (-180, 180].
  static float DeltaAngle(float from, float to);

 protected:
  void OnEnable() override;

 private:
  glm::quat fixedRot_{1, 0, 0, 0};
  float startY_ = 0;
  float endY_ = 0;
  float delta_ = 0;
};

}  // namespace game
