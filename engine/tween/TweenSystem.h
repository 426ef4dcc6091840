#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "engine/reflect/EnumNames.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;
class RectTransform;
class Transform;

enum class RotateMode {
  Fast = 0,          // the shortest way to the end rotation
  FastBeyond360 = 1  // through the Euler angles as given, so 720 turns twice
};

// The world's tweens, stepped after the late updates (each on game or real time). Tweens made
// during a step start from the next step. Shortcuts animate transforms, materials and the
// interface; each is tied to its object and is its Kill target (the transform, material,
// graphic, group or rect).
class TweenSystem : public System {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;

  // --- any value through a getter and a setter ---
  TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  TweenHandle To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end, float duration);
  TweenHandle To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end, float duration);
  TweenHandle To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end, float duration);
  // A number running from one value to another, handed to onValue.
  TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue);
  // Calls call after delay seconds.
  TweenHandle DelayedCall(float delay, std::function<void()> call, bool unscaledTime = false);
  SequenceHandle Sequence();

  // --- transforms ---
  TweenHandle Move(Transform& t, glm::vec3 end, float duration);
  TweenHandle LocalMove(Transform& t, glm::vec3 end, float duration);
  TweenHandle Scale(Transform& t, glm::vec3 end, float duration);
  TweenHandle Scale(Transform& t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }
  TweenHandle Rotate(Transform& t, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  TweenHandle LocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  // Punches push away and spring back to where they started, swinging vibrato times; with
  // elasticity 1 they swing as far past the start as towards the punch, with 0 not past it.
  TweenHandle PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  TweenHandle PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  TweenHandle PunchRotation(Transform& t, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                            float elasticity = 1);
  // Shakes jump to vibrato random offsets per second within strength (each roughly opposite the
  // last, by randomness degrees at most) and end where they started.
  TweenHandle ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
  TweenHandle ShakeRotation(Transform& t, float duration, glm::vec3 strengthDegrees, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
  TweenHandle ShakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);

  // --- materials and the interface ---
  TweenHandle Fade(Material& m, float alpha, float duration);
  TweenHandle Color(Material& m, glm::vec4 color, float duration);
  TweenHandle Fade(Graphic& g, float alpha, float duration);
  TweenHandle Color(Graphic& g, glm::vec4 color, float duration);
  TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
  TweenHandle FillAmount(Image& image, float amount, float duration);
  TweenHandle AnchorPos(RectTransform& rect, glm::vec2 end, float duration);
  TweenHandle SizeDelta(RectTransform& rect, glm::vec2 end, float duration);

  // --- control; each returns how many tweens it reached ---
  int Kill(const void* target, bool complete = false);
  int KillById(const std::string& id, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(const void* target);
  int Pause(const void* target);
  int Play(const void* target);
  bool IsTweening(const void* target) const;
  size_t ActiveCount() const;

  void Animate(float dt) override;

  // --- used by tweens and handles ---
  TweenHandle Add(std::unique_ptr<Tween> tween);
  std::unique_ptr<Tween> TakeForSequence(Tween* tween);
  void KillTween(Tween& tween, bool complete);
  Random& ShakeRandom() { return random_; }

 private:
  template <class F>
  int ForTarget(const void* target, F&& f);
  void Sweep();

  std::vector<std::unique_ptr<Tween>> tweens_;
  Random random_;
  int stepping_ = 0;
  bool dirty_ = false;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::RotateMode, "Fast", "FastBeyond360");
