#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

template <class T>
class ClassBuilder;
class AnimatorController;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

// Plays the states of a controller: each frame (after the late updates) its clock advances and
// the first transition whose conditions hold is taken, any-state transitions first, then the
// current state's in their authored order; at most one per frame. Taking a transition makes
// its target the current state at once and blends from the old one over the transition's
// duration. Triggers stay set until a transition uses them or they are reset. The animator
// starts over in the default state with default parameters whenever it is enabled.
class Animator : public Component {
 public:
  AnimatorController* controller = nullptr;
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable = false;  // when on, enabling again goes on where it stopped

  static void Reflect(ClassBuilder<Animator>& c);
  // Parameters may be named by this hash of their name as well.
  static int StringToHash(std::string_view name);

  // Unknown parameters (or of another type) are reported in the log and ignored.
  void SetTrigger(const std::string& name);
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id);
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value);
  int GetInteger(const std::string& name) const;
  bool HasParameter(std::string_view name) const;
  bool GetTriggerSet(const std::string& name) const;

  // The current state's name; empty without a controller or states.
  const std::string& CurrentState() const;
  bool IsInState(std::string_view name) const;
  // Seconds the current state has played (its own speed and the animator's applied).
  float StateTime() const { return stateTime_; }
  // Play-throughs of the current state: 1 at the end of the first.
  float NormalizedTime() const;
  bool IsInTransition() const { return blendFrom_ >= 0; }
  // While blending: the state being left and how far the blend is (0..1).
  const std::string& PreviousState() const;
  float TransitionProgress() const;
  // Jumps to a state (unknown names are reported and ignored).
  void Play(const std::string& state, float normalizedTime = 0);
  // Back to the default state and default parameters.
  void Rebind();

  // One step of the clock; called by the world's animation system.
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  bool EnsureBound() const;
  int Param(std::string_view name, int id, int typeMask, const char* use) const;
  void Enter(int state, float transitionDuration);
  bool ExitTimeReached(float exitTime, float before, float after) const;

  mutable const AnimatorController* bound_ = nullptr;
  mutable std::vector<Value> values_;  // parallel to the controller's parameters
  mutable std::vector<int> hashes_;
  mutable int state_ = -1;
  float stateTime_ = 0;
  int blendFrom_ = -1;
  float blendTime_ = 0, blendDuration_ = 0;
  bool initialised_ = false;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::AnimatorUpdateMode, "Normal", "UnscaledTime");
