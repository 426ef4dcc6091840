#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class Object;
class RectTransform;
class Text;

// Shows what the ad simulator has on screen with the interface's own objects (authored in a
// template): the banner strip at its position, an interstitial card whose close button appears
// after the close delay, and a rewarded-video card counting its seconds down. Its buttons call
// Close and Click. Shown every frame, also while the game is paused.
class AdSimulatorView : public Component {
 public:
  Handle<RectTransform> banner;
  Handle<Text> bannerLabel;
  Handle<Object> interstitial;
  Handle<Text> interstitialLabel;
  Handle<Object> interstitialClose;
  Handle<Object> rewarded;
  Handle<Text> rewardedLabel;
  Handle<Text> rewardedCountdown;
  Handle<Object> rewardedClose;

  static void Reflect(ClassBuilder<AdSimulatorView>& c);

  void Close();
  void Click();

 protected:
  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
  std::string bannerNetwork_;  // the banner label's, once said
  bool said_ = false;
};

}  // namespace engine
