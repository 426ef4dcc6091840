#pragma once
#include <map>
#include <string>

#include "engine/events/EventChannel.h"

namespace services {

// One in-app event for the install-attribution service: its name and its values, exactly as
// the service receives them.
struct AttributionData {
  std::string eventName;
  std::map<std::string, std::string> values;

  bool operator==(const AttributionData&) const = default;

  template <class B>
  static void Reflect(B& b) {
    b.Field("eventName", &AttributionData::eventName).Field("values", &AttributionData::values);
  }
};

// Carries ready-made attribution events from any component to the attribution sender.
class AttributionDataEvent : public engine::EventChannel<AttributionData> {};

}  // namespace services
