#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
class World;
}

namespace Vorlund {

// A gate in front of the world's touch input. A component that acts on a touch marks the
// input used; every later reader in the same frame then sees no touches, and the next frame
// reads them again. The mark is kept per world and keyed by the frame number, so it also lifts
// while game time stands still (time scale 0).
class VL_InputHelper {
 public:
  // The current touches, or none when input was marked used this frame.
  static std::vector<engine::Touch> GetTouches(engine::World& world);
  // The first touch, with whether it lies over an interface element; false (an empty touch and
  // overUI false) when there is none.
  static bool GetTouch(engine::World& world, engine::Touch& touch, bool& overUI);
  // False when no interface layer answers hit tests.
  static bool IsOverUIObject(engine::World& world, glm::vec2 position);
  static void MarkUsed(engine::World& world);
  static bool IsUsed(engine::World& world);

  // Builds a synthetic touch for simulated input. The engine's touch record keeps the finger,
  // phase, position and delta; the tap count, delta time and raw position stay on the creator.
  class TouchCreator {
   public:
    float DeltaTime() const { return deltaTime_; }
    void SetDeltaTime(float v) { deltaTime_ = v; }
    int TapCount() const { return tapCount_; }
    void SetTapCount(int v) { tapCount_ = v; }
    engine::TouchPhase Phase() const { return touch_.phase; }
    void SetPhase(engine::TouchPhase v) { touch_.phase = v; }
    glm::vec2 DeltaPosition() const { return touch_.deltaPosition; }
    void SetDeltaPosition(glm::vec2 v) { touch_.deltaPosition = v; }
    int FingerId() const { return touch_.fingerId; }
    void SetFingerId(int v) { touch_.fingerId = v; }
    glm::vec2 Position() const { return touch_.position; }
    void SetPosition(glm::vec2 v) { touch_.position = v; }
    glm::vec2 RawPosition() const { return rawPosition_; }
    void SetRawPosition(glm::vec2 v) { rawPosition_ = v; }

    engine::Touch Get() const { return touch_; }

   private:
    engine::Touch touch_;
    float deltaTime_ = 0;
    int tapCount_ = 0;
    glm::vec2 rawPosition_{0};
  };
};

}  // namespace Vorlund
