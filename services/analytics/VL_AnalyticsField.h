#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/core/System.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/EnumNames.h"
#include "framework/events/VL_ValueReference.h"

namespace services {

// The analytics code's per-run switches: whether events are logged, whether the service was
// started, and whether the remote-configuration time-out was reported.
class VL_AnalyticsState : public engine::System {
 public:
  explicit VL_AnalyticsState(engine::World& world) : System(world) {}
  bool ShowLogs = false;
  bool initialized = false;
  bool warningSent = false;
};

// A count of real seconds shared by the fields that name the same timer key.
struct Timer {
  bool started = false;
  float startValue = 0;  // the world's real time when started

  void Start(float now) {
    started = true;
    startValue = now;
  }
  void Reset() { started = false; }
  float GetElapsedTime(float currentTime) const { return started ? currentTime - startValue : 0; }
};

// Numbers as analytics reads them: a decimal point, no group separators, the shortest form
// (0.5, 12.25, 3), whatever the device's language.
struct VL_AnalyticsUtility {
  static std::string GetFloatString(float v);
  static glm::vec4 Color(engine::World& world);          // the analytics colour of the preferences
  static std::string ColorString(engine::World& world);  // that colour as RRGGBB
};

enum class FieldType { Int = 0, IntFormat = 1, Float = 2, String = 3, Bool = 4, Vector2 = 5, Vector3 = 6, Timer = 7 };

// One named value of an event, read when the event is sent.
struct VL_AnalyticsField {
  FieldType type = FieldType::Int;
  std::string name;
  Vorlund::VL_IntReference intValue;
  Vorlund::VL_FloatReference floatValue;
  Vorlund::VL_StringReference stringValue;
  Vorlund::VL_BoolReference boolValue;
  Vorlund::VL_Vector2Reference vector2Value;
  Vorlund::VL_Vector3Reference vector3Value;
  std::string timerKey;
  bool useEvents = false;
  engine::AnyEventChannel* startEvent = nullptr;
  engine::AnyEventChannel* resetEvent = nullptr;
  std::shared_ptr<Timer> timerRef;  // run time: the shared timer

  template <class B>
  static void Reflect(B& b) {
    b.Field("type", &VL_AnalyticsField::type)
        .Field("name", &VL_AnalyticsField::name)
        .Field("intValue", &VL_AnalyticsField::intValue)
        .Field("floatValue", &VL_AnalyticsField::floatValue)
        .Field("stringValue", &VL_AnalyticsField::stringValue)
        .Field("boolValue", &VL_AnalyticsField::boolValue)
        .Field("vector2Value", &VL_AnalyticsField::vector2Value)
        .Field("vector3Value", &VL_AnalyticsField::vector3Value)
        .Field("timerKey", &VL_AnalyticsField::timerKey)
        .Field("useEvents", &VL_AnalyticsField::useEvents)
        .Field("startEvent", &VL_AnalyticsField::startEvent)
        .Field("resetEvent", &VL_AnalyticsField::resetEvent);
  }

  // now: the world's real time in seconds, for timers.
  std::string ValueToString(float now) const;
  // "" without a name, else the name, a blank and the value ("Level 007").
  std::string ToString(float now) const;

  void RegisterTimer(engine::World& world, std::map<std::string, std::shared_ptr<Timer>>& timers);
  void UnregisterTimer();

 private:
  engine::World* world_ = nullptr;
};

}  // namespace services

SQUAD_ENUM_NAMES(services::FieldType, "Int", "IntFormat", "Float", "String", "Bool", "Vector2", "Vector3", "Timer");
