#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "services/analytics/VL_GAEventData.h"

namespace services {

// The authored analytics events of one area, in four lists. Enable registers each on its
// trigger; timers with the same key and resource events of the same currency share their state
// while it is enabled.
class VL_AnalyticsManager : public engine::Asset {
 public:
  bool showLogs = true;
  std::vector<VL_ProgressionEventData*> progressionEvents;
  std::vector<VL_ResourceEventData*> resourceEvents;
  std::vector<VL_DesignEventData*> designEvents;
  std::vector<VL_ADEventData*> adEvents;

  static void Reflect(engine::ClassBuilder<VL_AnalyticsManager>& c);

  void Enable();
  void Disable();
  bool Enabled() const { return enabled_; }

  static void SendEvent(VL_GAEventData* eventData) {
    if (eventData) eventData->SendEvent();
  }
  static void SendProgressionEvent(VL_ProgressionEventData* e) { SendEvent(e); }
  static void SendResourceEvent(VL_ResourceEventData* e) { SendEvent(e); }
  static void SendDesignEvent(VL_DesignEventData* e) { SendEvent(e); }
  static void SendADEvent(VL_ADEventData* e) { SendEvent(e); }
  void SendProgressionEvent(int eventDataIndex);
  void SendResourceEvent(int eventDataIndex);
  void SendDesignEvent(int eventDataIndex);
  void SendADEvent(int eventDataIndex);

 private:
  template <class E>
  void SendAt(const std::vector<E*>& list, int index, const char* kind);

  std::unique_ptr<std::map<std::string, std::shared_ptr<Timer>>> timers_;
  std::unique_ptr<std::map<std::string, std::shared_ptr<ResourceValue>>> resources_;
  bool enabled_ = false;
};

// Starts the analytics service once per run and switches its managers on while it lives.
class VL_AnalyticsLoader : public engine::Component {
 public:
  std::vector<VL_AnalyticsManager*> managers;

  static void Reflect(engine::ClassBuilder<VL_AnalyticsLoader>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool enabledManagers_ = false;
};

}  // namespace services
