#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

template <class T>
class ClassBuilder;

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  template <class B>
  static void Reflect(B& b) {
    b.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
  }
};

// If/IfNot read bools and triggers; Greater/Less floats and ints; Equals/NotEqual ints.
struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  template <class B>
  static void Reflect(B& b) {
    b.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
  }
};

struct AnimatorState {
  std::string name;
  float duration = 1;  // seconds of one play-through at speed 1
  bool loop = false;
  float speed = 1;
  template <class B>
  static void Reflect(B& b) {
    b.Field("name", &AnimatorState::name)
        .Field("duration", &AnimatorState::duration)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed);
  }
};

// From a state (or, with `from` left empty, from any state) to another when every condition
// holds and, with an exit time, once the state has played that far (normalised: 1 is one
// play-through; a looping state below 1 may leave at that point of every loop).
struct AnimatorTransition {
  std::string from;  // empty: any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0.1f;             // seconds of blending into the next state
  bool canTransitionToSelf = false;  // any-state transitions only
  template <class B>
  static void Reflect(B& b) {
    b.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  }
};

// The states of an animator and the ways between them, as authored data:
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Walk"}, {"name": "Speed", "type": "Float"}],
//    "states": [{"name": "Idle", "loop": true}, {"name": "Walk", "duration": 0.8, "loop": true}],
//    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk"}]},
//                    {"from": "Walk", "to": "Idle", "hasExitTime": true}]}
// The default state is `defaultState`, or the first state.
class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  static void Reflect(ClassBuilder<AnimatorController>& c);

  struct Condition {
    int parameter;
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    const AnimatorTransition* source;
  };

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  int DefaultStateIndex() const;
  // The transitions with names resolved; broken ones are left out. Built on first use; call
  // Rebuild after changing the lists in code.
  const std::vector<Transition>& Transitions() const;
  // Resolves the names again; returns the problems found (also kept out of Transitions).
  std::vector<std::string> Rebuild();

 protected:
  void OnLoaded(LoadContext& context) override;

 private:
  mutable bool built_ = false;
  mutable std::vector<Transition> resolved_;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::AnimatorParameterType, "Float", "Int", "Bool", "Trigger");
SQUAD_ENUM_NAMES(engine::AnimatorConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual");
