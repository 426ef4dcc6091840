/*
 * Defines the authored analytics events: a base class that handles the trigger, custom fields,
 * timers and logging, and four kinds that differ in what they send. Register ties SendEvent to the
 * trigger; each kind overrides SendEvent to call the service and then LogEvent, which asks
 * ContentLog for the text. Resource events also need Init before they can send, because they
 * report the change against an amount shared per currency.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/reflect/ReflectFwd.h"
#include "services/analytics/VL_AnalyticsField.h"

namespace services {

// The amount of a currency last reported, shared by the resource events of that currency.
struct ResourceValue {
  // Moved to the currency's present value by Init and after each report.
  float lastValue = 0;
};

// An authored analytics event: when its trigger is raised (whatever it carries) it reads its
// values and hands one event to the analytics service.
class VL_GAEventData : public engine::Asset {
 public:
  // Do not add or remove entries while timers are registered, as the event channels hold pointers
  // to these elements.
  std::vector<VL_AnalyticsField> customFields;
  // Must not be swapped between Register and Unregister, which takes the callback off whichever
  // channel is set at that time.
  engine::AnyEventChannel* trigger = nullptr;

  static void Reflect(engine::ClassBuilder<VL_GAEventData>& c);

  // Does nothing here, so a plain base event can be triggered without sending anything.
  virtual void SendEvent() {}
  // Gives the start of the log line; LogEvent adds the custom fields after it.
  virtual std::string ContentLog() { return ""; }

  void Register();
  void Unregister();
  void RegisterTimers(std::map<std::string, std::shared_ptr<Timer>>& timers);
  void UnregisterTimers();
  engine::AnalyticsFields GetCustomFieldStrings() const;
  void LogEvent();

 protected:
  float Now() const;
  engine::AnalyticsService& Service() const;

 private:
  bool registered_ = false;
};

class VL_ProgressionEventData : public VL_GAEventData {
 public:
  engine::ProgressionStatus status = engine::ProgressionStatus::Undefined;
  // The three levels of the progression; one without a name is sent as an empty string.
  VL_AnalyticsField progression01, progression02, progression03;
  bool useScore = false;
  // Counts as 0 when missing and useScore is on.
  engine::Variable<int>* score = nullptr;

  static void Reflect(engine::ClassBuilder<VL_ProgressionEventData>& c);

  std::string GetProgression01() const { return progression01.ToString(Now()); }
  std::string GetProgression02() const { return progression02.ToString(Now()); }
  std::string GetProgression03() const { return progression03.ToString(Now()); }
  void SendEvent() override;
  std::string ContentLog() override;
};

class VL_ResourceEventData : public VL_GAEventData {
 public:
  engine::Variable<float>* currency = nullptr;  // a currency is a float shared variable
  // Used only when autoFlowDetection is off.
  engine::ResourceFlowType flowType = engine::ResourceFlowType::Undefined;
  bool autoFlowDetection = true;
  bool showBalance = false;
  std::string itemType;
  Vorlund::VL_StringReference itemId;
  std::shared_ptr<ResourceValue> lastRegisteredAmount;  // run time

  static void Reflect(engine::ClassBuilder<VL_ResourceEventData>& c);

  // The balance counts as a field because it is sent in the same list.
  int FieldsCount() const { return static_cast<int>(customFields.size()) + (showBalance ? 1 : 0); }
  void Init(std::map<std::string, std::shared_ptr<ResourceValue>>& resources);
  void UpdateValue();
  void SendEvent() override;
  std::string ContentLog() override;

 private:
  float Current() const { return currency ? currency->Value() : 0; }
  // The flow chosen by the last SendEvent, kept so that ContentLog shows the same one.
  engine::ResourceFlowType sentFlow_ = engine::ResourceFlowType::Undefined;
};

class VL_DesignEventData : public VL_GAEventData {
 public:
  std::string eventName;
  Vorlund::VL_FloatReference eventValue;

  static void Reflect(engine::ClassBuilder<VL_DesignEventData>& c);
  void SendEvent() override;
  std::string ContentLog() override;
};

class VL_ADEventData : public VL_GAEventData {
 public:
  engine::AdAction action = engine::AdAction::Undefined;
  engine::AdType type = engine::AdType::Undefined;
  Vorlund::VL_StringReference sdkName;
  Vorlund::VL_StringReference placement;

  static void Reflect(engine::ClassBuilder<VL_ADEventData>& c);
  void SendEvent() override;
  std::string ContentLog() override;
};

}  // namespace services
