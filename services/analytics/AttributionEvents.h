/*
 * Declares the component that joins game channels and variables to attribution events. Channels
 * say when to send, and variables supply the level, placement or skin at that moment. The public
 * methods can also be called directly, without a channel. The channel and variable pointers are
 * optional and are tested before use.
 */
#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "services/analytics/AttributionData.h"

namespace services {

// Sends in-app events to the install-attribution service: ad views and skin purchases it builds
// itself, the rest ready-made from the generic channels.
class AttributionEvents : public engine::Component {
 public:
  // Read each time an event is built; when unset, the level is sent as 0.
  engine::Variable<int>* levelIndex = nullptr;
  std::map<std::string, std::string> tempDictionary;  // the values of the last ad-view event
  engine::VoidEventChannel* adImpressionBannerTrigger = nullptr;
  // The AnyEventChannel fields serve only as signals, so channels with different payloads can be
  // plugged in.
  engine::AnyEventChannel* adImpressionInterstitialTrigger = nullptr;
  engine::AnyEventChannel* adImpressionRewardedVideoTrigger = nullptr;
  engine::Variable<std::string>* placementInterstitial = nullptr;
  engine::Variable<std::string>* placementRewardedVideo = nullptr;
  engine::EventChannel<std::string>* genericEvent = nullptr;
  // For events with values; genericEvent is enough for a name alone.
  AttributionDataEvent* genericDataEvent = nullptr;
  engine::AnyEventChannel* skinOwnedEvent = nullptr;
  engine::Variable<std::string>* skinName = nullptr;
  engine::Variable<std::string>* skinPayment = nullptr;

  static void Reflect(engine::ClassBuilder<AttributionEvents>& c);

  void SendLevelCompleted();
  void CallADImpressionBannerEvent();
  void CallADImpressionInterstitialEvent();
  void CallADRewardedVideoEvent();
  // The first argument becomes the event name, not one of its values.
  void SendADViewEvent(const std::string& adType, const std::string& ADplacement);
  void SendSkinEvent();
  void SendEvent(const std::string& name);
  void SendEvent(const AttributionData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The service takes its values as text, so the number is converted here.
  std::string Level() const { return std::to_string(levelIndex ? levelIndex->Value() : 0); }
  static std::string Text(const engine::Variable<std::string>* v) { return v ? v->Value() : std::string(); }
  // True between a completed OnEnable and the next OnDisable; it stays false in a copy that is
  // about to be destroyed.
  bool registered_ = false;
};

}  // namespace services
