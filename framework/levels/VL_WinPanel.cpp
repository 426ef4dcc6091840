/*
 * Computes the win screen's state in one pass and writes it into variable instancers. SetVariables
 * reads the stars earned, the level and the remote values afresh on each call, so it has to run
 * again after any of them changes. The retry flags are written first and may be overwritten
 * further down, so the order of the writes matters.
 */
#include "framework/levels/VL_WinPanel.h"

#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

namespace {
template <class T>
void Set(const engine::Handle<engine::VariableInstancer<T>>& instancer, const T& value) {
  // An unset handle is skipped, so an output may stay unwired.
  if (instancer) instancer.Get()->SetValue(value);
}
}  // namespace

void VL_WinPanel::Reflect(engine::ClassBuilder<VL_WinPanel>& c) {
  c.Field("settings", &VL_WinPanel::settings)
      .Field("useStars", &VL_WinPanel::useStars)
      .Field("starsAcquired", &VL_WinPanel::starsAcquired)
      .Field("useStarsVI", &VL_WinPanel::useStarsVI)
      .Field("showRetryButtonVI", &VL_WinPanel::showRetryButtonVI)
      .Field("showRetryRVButtonVI", &VL_WinPanel::showRetryRVButtonVI)
      .Field("showRetryFreeButtonVI", &VL_WinPanel::showRetryFreeButtonVI)
      .Field("showMultiplierVI", &VL_WinPanel::showMultiplierVI)
      .Field("stars", &VL_WinPanel::stars)
      .Field("continueButtonDelayVI", &VL_WinPanel::continueButtonDelayVI)
      .Field("currentLevel", &VL_WinPanel::currentLevel)
      .Field("showMultiplierFromLevel", &VL_WinPanel::showMultiplierFromLevel)
      .Field("remoteRvOnRetry", &VL_WinPanel::remoteRvOnRetry)
      .Field("remoteContinueButtonDelay", &VL_WinPanel::remoteContinueButtonDelay)
      .Method("SetVariables", &VL_WinPanel::SetVariables);
}

void VL_WinPanel::SetVariables() {
  const bool rvOnRetry = remoteRvOnRetry && remoteRvOnRetry->Value();
  const int earned = starsAcquired.Value();
  Set(useStarsVI, UseStars());
  Set(showRetryButtonVI, true);
  Set(showRetryRVButtonVI, rvOnRetry);
  Set(showRetryFreeButtonVI, !rvOnRetry);

  // Needs at least 3 stars and both level variables wired. The threshold level itself counts: with
  // a threshold of 5, level 5 qualifies and level 4 does not.
  const bool multiplier = earned > 2 && currentLevel && showMultiplierFromLevel &&
                          currentLevel->Value() >= showMultiplierFromLevel->Value();
  Set(showMultiplierVI, multiplier);
  const float remoteDelay = remoteContinueButtonDelay ? remoteContinueButtonDelay->Value() : 0.2f;
  // The remote delay applies only along with the multiplier; otherwise the wait is 0.2.
  Set(continueButtonDelayVI, multiplier ? remoteDelay : 0.2f);

  // A perfect level offers no retry.
  if (!UseStars() || earned == static_cast<int>(stars.size())) {
    // Must follow the writes above, which would turn the offers on again.
    Set(showRetryButtonVI, false);
    Set(showRetryRVButtonVI, false);
    Set(showRetryFreeButtonVI, false);
  }
  // Stars light from the front: 2 earned out of 3 gives true, true, false. With stars off their
  // instancers keep their earlier values.
  if (UseStars())
    for (size_t i = 0; i < stars.size(); ++i) Set(stars[i], static_cast<int>(i) < earned);
}

}  // namespace Vorlund
