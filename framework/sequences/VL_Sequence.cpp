#include "framework/sequences/VL_Sequence.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void VL_Sequence::Reflect(engine::ClassBuilder<VL_Sequence>& c) {
  c.Field("steps", &VL_Sequence::steps)
      .Field("waitForContinue", &VL_Sequence::waitForContinue)
      .Method("Play", &VL_Sequence::Play)
      .Method("Stop", &VL_Sequence::Stop)
      .Method("Continue", &VL_Sequence::Continue);
}

void VL_Sequence::Play() {
  // A sequence that replays itself without ever waiting would recurse until the stack ends.
  constexpr int kMaxPlayDepth = 16;
  if (playDepth_ >= kMaxPlayDepth) {
    GetWorld().GetLog().Error("[VL] VL_Sequence '" + Name() + "' replays itself without waiting; stopped");
    Stop();
    return;
  }
  Stop();
  const uint64_t run = run_;
  ++playDepth_;
  playing_ = StartRoutine(RunSteps(engine::Handle<VL_Sequence>(this), engine::Handle<VL_Sequence>(this), run, {this}));
  --playDepth_;
}

void VL_Sequence::Stop() {
  ++run_;
  StopAllRoutines();
}

engine::Routine VL_Sequence::RunSteps(engine::Handle<VL_Sequence> self, engine::Handle<VL_Sequence> host, uint64_t run,
                                      std::vector<const VL_Sequence*> chain) {
  // A callback may stop or replay the host, or destroy the sequence whose steps run here.
  auto live = [&] { return self && host && host->run_ == run; };
  for (size_t i = 0; live() && i < self->steps.size(); ++i) {
    const Step& step = self->steps[i];
    if (step.conditional && !step.Condition()) continue;
    if (step.type == Step::Type::End) co_return;
    if (step.type == Step::Type::WaitForContinue) {
      self->waitForContinue = true;
      // Awaiters are named: GCC 12 destroys some temporaries of a co_await expression twice.
      engine::WaitUntil resumed([self] { return !self || !self->waitForContinue; }, "Continue()");
      co_await resumed;
      continue;
    }
    const float delay = step.delay.Value();
    // No delay acts in the same frame, so a run of events without delays happens at once.
    if (delay > 0) {
      co_await engine::WaitSeconds(delay);
      if (!live() || i >= self->steps.size()) co_return;
    }
    const Step& now = self->steps[i];
    if (now.type == Step::Type::Event) {
      const engine::ResponseList<> onStep = now.onStep;  // the callback may change the steps
      onStep.Invoke();
    } else if (now.type == Step::Type::Sequence) {
      VL_Sequence* other = now.sequence.Get();
      if (!other) continue;
      if (std::find(chain.begin(), chain.end(), other) != chain.end()) {
        self->GetWorld().GetLog().Error("[VL] VL_Sequence '" + self->Name() + "': step " + std::to_string(i) +
                                        " runs a sequence that is already running in this chain; skipped");
        continue;
      }
      std::vector<const VL_Sequence*> inner = chain;
      inner.push_back(other);
      engine::Routine nested = RunSteps(engine::Handle<VL_Sequence>(other), host, run, std::move(inner));
      co_await nested;
    }
  }
}

}  // namespace Vorlund
