#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Instancers.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"
#include "framework/ui/VL_UISettings.h"

namespace Vorlund {

// Prepares what the win screen shows: the stars lit, which retry offers stand, whether the score
// multiplier is offered and how long the continue button waits. The screen's own wiring calls
// SetVariables before it shows.
class VL_WinPanel : public engine::Component {
 public:
  using BoolInstancer = engine::VariableInstancer<bool>;

  VL_UISettings* settings = nullptr;  // when set, its useStars replaces the field below
  VL_BoolReference useStars{true};
  VL_IntReference starsAcquired;
  engine::Handle<BoolInstancer> useStarsVI;
  engine::Handle<BoolInstancer> showRetryButtonVI;
  engine::Handle<BoolInstancer> showRetryRVButtonVI;
  engine::Handle<BoolInstancer> showRetryFreeButtonVI;
  engine::Handle<BoolInstancer> showMultiplierVI;
  std::vector<engine::Handle<BoolInstancer>> stars;
  engine::Handle<engine::VariableInstancer<float>> continueButtonDelayVI;
  engine::Variable<int>* currentLevel = nullptr;
  engine::Variable<int>* showMultiplierFromLevel = nullptr;
  engine::Variable<bool>* remoteRvOnRetry = nullptr;
  engine::Variable<float>* remoteContinueButtonDelay = nullptr;

  static void Reflect(engine::ClassBuilder<VL_WinPanel>& c);

  bool UseStars() const { return settings ? settings->useStars : useStars.Value(); }
  void SetVariables();
};

}  // namespace Vorlund
