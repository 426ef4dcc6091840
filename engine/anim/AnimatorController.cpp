/*
 * Turns the transitions as authored, which name their states and parameters, into a list of
 * indices that an animator can test without comparing strings. Rebuild does this and collects the
 * problems it meets; loading reports them as errors, while a controller built in code is resolved
 * on the first call of Transitions.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/reflect/LoadContext.h"

namespace engine {

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// An empty or unknown default name falls back to the first state, so -1 means that there are no
// states at all.
int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  const int found = defaultState.empty() ? 0 : FindState(defaultState);
  return found < 0 ? 0 : found;
}

// Problems found by this late build are dropped. After the first build the list is kept, so later
// edits to states, parameters or transitions need a Rebuild.
const std::vector<AnimatorController::Transition>& AnimatorController::Transitions() const {
  if (!built_) const_cast<AnimatorController*>(this)->Rebuild();
  return resolved_;
}

// Duplicates are reported but do not stop the build; lookups by name then find the first one.
std::vector<std::string> AnimatorController::Rebuild() {
  std::vector<std::string> problems;
  resolved_.clear();
  built_ = true;
  for (size_t i = 0; i < parameters.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (parameters[i].name == parameters[j].name) problems.push_back("parameter '" + parameters[i].name + "' is declared twice");
  for (size_t i = 0; i < states.size(); ++i) {
    for (size_t j = 0; j < i; ++j)
      if (states[i].name == states[j].name) problems.push_back("state '" + states[i].name + "' is declared twice");
    if (states[i].duration < 0) problems.push_back("state '" + states[i].name + "' has a negative duration");
  }
  if (!defaultState.empty() && FindState(defaultState) < 0)
    problems.push_back("default state '" + defaultState + "' is not a state");
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const std::string where = "transition " + std::to_string(i) + ": ";
    // The resolved entry points into transitions, so changing that vector can leave the pointer
    // dangling until the next Rebuild. A from of -1 stays for an empty name and means any state.
    Transition r{-1, FindState(t.to), {}, &t};
    bool ok = true;
    if (!t.from.empty() && (r.from = FindState(t.from)) < 0) {
      problems.push_back(where + "no state '" + t.from + "'");
      ok = false;
    }
    if (r.to < 0) {
      problems.push_back(where + "no state '" + t.to + "'");
      ok = false;
    }
    // Such a transition would hold on every frame, so it is left out.
    if (t.conditions.empty() && !t.hasExitTime) {
      problems.push_back(where + "needs a condition or an exit time");
      ok = false;
    }
    for (const AnimatorCondition& c : t.conditions) {
      const int p = FindParameter(c.parameter);
      if (p < 0) {
        problems.push_back(where + "no parameter '" + c.parameter + "'");
        ok = false;
        continue;
      }
      const AnimatorParameterType type = parameters[p].type;
      const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
      // If and IfNot need a bool or trigger, Greater and Less a float or int, and the equality
      // modes an int, since a float is seldom exactly equal.
      const bool fits = (c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot)
                            ? flag
                        : (c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less)
                            ? !flag
                            : type == AnimatorParameterType::Int;
      if (!fits) {
        problems.push_back(where + "parameter '" + c.parameter + "' cannot be tested with " + EnumNames<AnimatorConditionMode>::Name(c.mode));
        ok = false;
      }
      r.conditions.push_back({p, c.mode, c.threshold});
    }
    // One bad reference drops the whole transition: without the failed condition it would be taken
    // too easily. Kept entries stay in authored order, which decides which one wins.
    if (ok) resolved_.push_back(std::move(r));
  }
  return problems;
}

void AnimatorController::OnLoaded(LoadContext& context) {
  for (const std::string& problem : Rebuild()) context.Error(problem);
}

}  // namespace engine
