#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ResponseList.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// An authored list of steps run as one routine on this component: call an event, run another
// sequence's steps, wait, wait until told to continue, or end. Each step may be guarded by a
// condition.
class VL_Sequence : public engine::Component {
 public:
  struct Step {
    enum class Type { Event = 0, Sequence = 1, Delay = 2, WaitForContinue = 3, End = 4 };

    Type type = Type::Event;
    bool conditional = false;  // the step runs only when Condition() holds
    bool invertCondition = false;
    VL_BoolReference condition;
    VL_FloatReference delay;  // seconds of game time before an Event, Sequence or Delay step acts
    engine::ResponseList<> onStep;  // for Event
    engine::Handle<VL_Sequence> sequence;  // for Sequence

    bool Condition() const { return condition.Value() != invertCondition; }

    template <class B>
    static void Reflect(B& b) {
      b.Field("type", &Step::type)
          .Field("conditional", &Step::conditional)
          .Field("invertCondition", &Step::invertCondition)
          .Field("condition", &Step::condition)
          .Field("delay", &Step::delay)
          .Field("onStep", &Step::onStep)
          .Field("sequence", &Step::sequence);
    }
  };

  std::vector<Step> steps;
  bool waitForContinue = false;

  static void Reflect(engine::ClassBuilder<VL_Sequence>& c);

  // Stops every routine on this component and runs the steps from the first.
  void Play();
  // Stops every routine on this component.
  void Stop();
  // Lets a WaitForContinue step of this sequence go on.
  void Continue() { waitForContinue = false; }
  bool IsPlaying() const { return playing_.IsRunning(); }

 protected:
  void OnDisable() override { Stop(); }

 private:
  // The steps of `self`, run inside the routine of `host` (the sequence that was played).
  static engine::Routine RunSteps(engine::Handle<VL_Sequence> self, engine::Handle<VL_Sequence> host, uint64_t run,
                                  std::vector<const VL_Sequence*> chain);

  uint64_t run_ = 0;  // changes on every Play and Stop, so a run stopped from its own callback ends
  int playDepth_ = 0;  // Plays reached from this sequence's own steps without a wait
  engine::RoutineHandle playing_;
};

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::VL_Sequence::Step::Type, "Event", "Sequence", "Delay", "WaitForContinue", "End");
