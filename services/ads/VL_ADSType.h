/*
 * Declares a common base for ad listeners and one listener for each of banner, interstitial and
 * rewarded video. The base owns the subscription state and the link back to the manager, while the
 * derived classes supply the lists of callbacks and the reactions to them. Enabling the asset does
 * not subscribe it: Reload and the idle-check channels are to be set first, then RegisterEvents
 * called, and OnDisable undoes the subscription.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/content/Asset.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/platform/AdMediation.h"
#include "engine/reflect/ReflectFwd.h"

namespace services {

// Hears the ad service's callbacks of one format for the ad manager.
class VL_ADSType : public engine::Asset {
 public:
  bool IsAvailable = false;   // an ad of this format is loaded
  bool IsRegistered = false;  // its callbacks are subscribed
  std::function<void(float)> Reload;  // set by the manager: load again after so many seconds

  // Call it once per enabled period, because IsRegistered is set here but not tested. The flag is
  // what later lets OnDisable unsubscribe.
  void RegisterEvents() {
    IsRegistered = true;
    OnRegisterEvents();
  }

 protected:
  // Both hooks do nothing in the base; a format overrides them as a pair, with matching lists.
  virtual void OnRegisterEvents() {}
  virtual void OnUnregisterEvents() {}
  // Does nothing for an asset that was never registered. The flag drops before the hook runs, so a
  // repeated disable does not unsubscribe twice.
  void OnDisable() override {
    if (!IsRegistered) return;
    IsRegistered = false;
    OnUnregisterEvents();
  }
  engine::AdMediation& Ads() const;
  // Calling an empty std::function throws, so a listener with no Reload set skips the request.
  void DoReload(float seconds) const {
    if (Reload) Reload(seconds);
  }
};

class VL_ADSEventsBanner : public VL_ADSType {
 public:
  // Receives the network name reported with each loaded banner.
  engine::Variable<std::string>* adNetwork = nullptr;
  engine::VoidEventChannel* onBannelLoadedEvent = nullptr;

  static void Reflect(engine::ClassBuilder<VL_ADSEventsBanner>& c);

 protected:
  void OnRegisterEvents() override;
  void OnUnregisterEvents() override;

 private:
  void OnLoaded(const engine::AdInfo& info);
  void OnLoadFailed(const engine::AdError& error);
  void OnClicked();
};

class VL_ADSEventsInterstitial : public VL_ADSType {
 public:
  engine::Variable<std::string>* adNetwork = nullptr;
  engine::Variable<std::string>* placement = nullptr;
  engine::EventChannel<std::string>* onInterstitialShowEvent = nullptr;
  engine::VoidEventChannel* EV_PauseIdleUserCheck = nullptr;   // set by the manager
  engine::VoidEventChannel* EV_ResumeIdleUserCheck = nullptr;

  static void Reflect(engine::ClassBuilder<VL_ADSEventsInterstitial>& c);

 protected:
  void OnRegisterEvents() override;
  void OnUnregisterEvents() override;

 private:
  void OnReady();
  void OnLoadFailed();
  void OnOpened(const engine::AdInfo& info);
  void OnClicked();
  void OnShowFailed();
  void OnClosed();
};

class VL_ADSEventsRewardedVideo : public VL_ADSType {
 public:
  engine::Variable<std::string>* adNetwork = nullptr;
  engine::Variable<std::string>* placement = nullptr;
  // Raised with the placement when a video that earned its reward closes.
  engine::EventChannel<std::string>* onRVCompleteEvent = nullptr;
  // Closed before its end, or not shown after it was accepted: nothing is paid (optional).
  engine::EventChannel<std::string>* onRVCancelEvent = nullptr;
  // True from the "rewarded" callback until the close; it decides between the completion and the
  // cancel event.
  bool videoWatchCompleted = false;
  engine::VoidEventChannel* EV_PauseIdleUserCheck = nullptr;
  engine::VoidEventChannel* EV_ResumeIdleUserCheck = nullptr;

  static void Reflect(engine::ClassBuilder<VL_ADSEventsRewardedVideo>& c);

 protected:
  void OnRegisterEvents() override;
  void OnUnregisterEvents() override;

 private:
  void OnAvailable();
  void OnUnavailable();
  void OnOpened();
  void OnRewarded();
  void OnClosed(const engine::AdInfo& info);
  void OnShowFailed();
  void OnClicked();
  // Reads the variable at the moment of the answer, not of the request, so the placement must stay
  // unchanged while a video is open.
  std::string Placement() const { return placement ? placement->Value() : std::string(); }
};

}  // namespace services
