/*
 * Keeps the running values of a controller's parameters and the index of the current state, and
 * moves between states as time passes. Setters write through one lookup that also checks the type,
 * and nothing reacts to them until the next Advance, which moves the clocks, tests the transitions
 * against the values and enters the target. Binding to the controller is lazy: setters, queries
 * and Advance bind first, so a controller assigned after enabling is picked up on its next use.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One bit per parameter type, so Param can check a type by shifting the mask.
constexpr int kFloat = 1 << static_cast<int>(AnimatorParameterType::Float);
constexpr int kInt = 1 << static_cast<int>(AnimatorParameterType::Int);
constexpr int kBool = 1 << static_cast<int>(AnimatorParameterType::Bool);
constexpr int kTrigger = 1 << static_cast<int>(AnimatorParameterType::Trigger);

// The state names are returned by reference, so the empty answer needs an object that outlives the
// call.
const std::string kNoState;

}  // namespace

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// The first enabling rebinds even with keepStateOnDisable on, because there is no earlier state to
// keep.
void Animator::OnEnable() {
  GetWorld().Get<AnimationSystem>().Add(this);
  if (!keepStateOnDisable || !initialised_) Rebind();
  initialised_ = true;
}

void Animator::OnDisable() { GetWorld().Get<AnimationSystem>().Remove(this); }

// Refills the values from the defaults when the controller or its number of parameters has
// changed, and is cheap otherwise. Other edits to the parameters, such as a new name or default,
// need a Rebind to show here.
bool Animator::EnsureBound() const {
  if (!controller) return false;
  if (bound_ == controller && values_.size() == controller->parameters.size()) return true;
  bound_ = controller;
  values_.clear();
  hashes_.clear();
  for (const AnimatorParameter& p : controller->parameters) {
    // defaultBool counts for bools alone, so a trigger starts unset whatever its default says.
    values_.push_back({p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool});
    hashes_.push_back(StringToHash(p.name));
  }
  state_ = controller->DefaultStateIndex();
  return true;
}

// Clearing bound_ makes EnsureBound refill the values even when the controller is the same.
void Animator::Rebind() {
  bound_ = nullptr;
  state_ = -1;
  stateTime_ = 0;
  blendFrom_ = -1;
  EnsureBound();
}

// Returns the index of a parameter, or -1 after a warning, so callers only test the sign. An empty
// name means a lookup by id against the hashes; the first match wins. The index is valid for
// values_, hashes_ and the controller's parameters alike.
int Animator::Param(std::string_view name, int id, int typeMask, const char* use) const {
  if (!EnsureBound()) return -1;
  int found = -1;
  for (size_t i = 0; i < values_.size(); ++i)
    if (name.empty() ? hashes_[i] == id : bound_->parameters[i].name == name) {
      found = static_cast<int>(i);
      break;
    }
  // Appended rather than summed: GCC 12 warns falsely about "text" + a temporary string.
  std::string shown = name.empty() ? "#" : "'";
  shown += name.empty() ? std::to_string(id) : std::string(name) + "'";
  if (found < 0) {
    GetWorld().GetLog().Warning("Animator on '" + Name() + "': no parameter " + shown);
    return -1;
  }
  if (!((typeMask >> static_cast<int>(bound_->parameters[found].type)) & 1)) {
    GetWorld().GetLog().Warning("Animator on '" + Name() + "': parameter " + shown + " is not a " + use);
    return -1;
  }
  return found;
}

void Animator::SetTrigger(const std::string& name) {
  if (int p = Param(name, 0, kTrigger, "trigger"); p >= 0) values_[p].b = true;
}
void Animator::SetTrigger(int id) {
  if (int p = Param({}, id, kTrigger, "trigger"); p >= 0) values_[p].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int p = Param(name, 0, kTrigger, "trigger"); p >= 0) values_[p].b = false;
}
void Animator::ResetTrigger(int id) {
  if (int p = Param({}, id, kTrigger, "trigger"); p >= 0) values_[p].b = false;
}
bool Animator::GetTriggerSet(const std::string& name) const {
  const int p = Param(name, 0, kTrigger, "trigger");
  return p >= 0 && values_[p].b;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int p = Param(name, 0, kBool, "bool"); p >= 0) values_[p].b = value;
}
void Animator::SetBool(int id, bool value) {
  if (int p = Param({}, id, kBool, "bool"); p >= 0) values_[p].b = value;
}
bool Animator::GetBool(const std::string& name) const {
  const int p = Param(name, 0, kBool, "bool");
  return p >= 0 && values_[p].b;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int p = Param(name, 0, kFloat, "float"); p >= 0) values_[p].f = value;
}
void Animator::SetFloat(int id, float value) {
  if (int p = Param({}, id, kFloat, "float"); p >= 0) values_[p].f = value;
}
float Animator::GetFloat(const std::string& name) const {
  const int p = Param(name, 0, kFloat, "float");
  return p >= 0 ? values_[p].f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int p = Param(name, 0, kInt, "int"); p >= 0) values_[p].i = value;
}
void Animator::SetInteger(int id, int value) {
  if (int p = Param({}, id, kInt, "int"); p >= 0) values_[p].i = value;
}
int Animator::GetInteger(const std::string& name) const {
  const int p = Param(name, 0, kInt, "int");
  return p >= 0 ? values_[p].i : 0;
}

bool Animator::HasParameter(std::string_view name) const {
  return EnsureBound() && bound_->FindParameter(name) >= 0;
}

const std::string& Animator::CurrentState() const {
  if (!EnsureBound() || state_ < 0) return kNoState;
  return bound_->states[state_].name;
}

// The test of state_ comes first so that an empty name does not match the empty name given for no
// state.
bool Animator::IsInState(std::string_view name) const { return state_ >= 0 && CurrentState() == name; }

// The result is not wrapped at 1: a state of 0.5 s that has played 1.25 s gives 2.5. A state
// without duration counts as played through at once.
float Animator::NormalizedTime() const {
  if (!EnsureBound() || state_ < 0) return 0;
  const float duration = bound_->states[state_].duration;
  return duration > 0 ? stateTime_ / duration : 1.0f;
}

const std::string& Animator::PreviousState() const {
  if (blendFrom_ < 0 || !EnsureBound()) return kNoState;
  return bound_->states[blendFrom_].name;
}

float Animator::TransitionProgress() const {
  if (blendFrom_ < 0) return 0;
  return blendDuration_ > 0 ? std::min(blendTime_ / blendDuration_, 1.0f) : 1.0f;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!EnsureBound()) return;
  const int index = bound_->FindState(state);
  if (index < 0) {
    GetWorld().GetLog().Warning("Animator on '" + Name() + "': no state '" + state + "'");
    return;
  }
  // Enter with 0 cuts without a blend. It also zeroes stateTime_, so the start offset has to be
  // set after it.
  Enter(index, 0);
  stateTime_ = normalizedTime * bound_->states[index].duration;
}

// blendFrom_ must take the old state before state_ is overwritten. A duration of 0 leaves no
// blend.
void Animator::Enter(int state, float transitionDuration) {
  blendFrom_ = transitionDuration > 0 ? state_ : -1;
  blendTime_ = 0;
  blendDuration_ = transitionDuration;
  state_ = state;
  stateTime_ = 0;
}

// With exitTime 0.75 in a looping state, a step from 1.7 to 1.8 passes, as floor(1.05) >
// floor(0.95), and the step from 1.8 to 1.9 does not. In other cases the answer stays true once
// the time is past, so a condition met later can still let the state go.
bool Animator::ExitTimeReached(float exitTime, float before, float after) const {
  if (bound_->states[state_].loop && exitTime < 1) {
    // A looping state may leave at this point of every loop: it must be passed in this step.
    return std::floor(after - exitTime) > std::floor(before - exitTime);
  }
  return after >= exitTime;
}

void Animator::Advance(float dt) {
  if (!EnsureBound() || state_ < 0) return;
  const float step = dt * speed;
  // Taken on both sides of the clock's move, so that an exit time crossed within this step can be
  // seen.
  const float before = NormalizedTime();
  stateTime_ += step * bound_->states[state_].speed;
  const float after = NormalizedTime();
  if (blendFrom_ >= 0) {
    // The blend runs on the animator's speed alone; the state's own speed does not stretch it.
    blendTime_ += step;
    if (blendTime_ >= blendDuration_) blendFrom_ = -1;
  }

  auto holds = [&](const AnimatorController::Transition& t) {
    if (t.source->hasExitTime && !ExitTimeReached(t.source->exitTime, before, after)) return false;
    for (const auto& c : t.conditions) {
      // Bools and triggers share b. Equals and NotEqual compare integers with the rounded
      // threshold, so 2.6 tests against 3.
      const Value& v = values_[c.parameter];
      const bool isInt = bound_->parameters[c.parameter].type == AnimatorParameterType::Int;
      const float number = isInt ? static_cast<float>(v.i) : v.f;
      bool ok = false;
      switch (c.mode) {
        case AnimatorConditionMode::If: ok = v.b; break;
        case AnimatorConditionMode::IfNot: ok = !v.b; break;
        case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
        case AnimatorConditionMode::Less: ok = number < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
        case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
      }
      if (!ok) return false;
    }
    return true;
  };
  auto take = [&](const AnimatorController::Transition& t) {
    // Only the triggers of the transition taken are used up; those of a transition that failed
    // stay set for a later frame.
    for (const auto& c : t.conditions)
      if (bound_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
    Enter(t.to, t.source->duration);
  };

  const auto& transitions = bound_->Transitions();
  for (const auto& t : transitions) {
    // A negative from marks an any-state transition. These are tried even during a blend, so they
    // can interrupt it.
    if (t.from >= 0) continue;
    // Without this, a condition that stays true would restart the current state every frame.
    if (t.to == state_ && !t.source->canTransitionToSelf) continue;
    if (holds(t)) {
      take(t);
      return;
    }
  }
  // A state being blended into waits until the blend is over.
  if (blendFrom_ >= 0) return;
  for (const auto& t : transitions)
    if (t.from == state_ && holds(t)) {
      take(t);
      return;
    }
}

}  // namespace engine
