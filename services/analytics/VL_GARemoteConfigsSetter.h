#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"

namespace services {

// One remote configuration key: its type, the value used when the service has none, and the
// callback that takes the converted value.
struct RemoteConfigInitializer {
  enum class Type { String = 0, Int = 1, Float = 2, Bool = 3 };
  Type type = Type::String;
  std::string key;
  std::string defaultValue;
  engine::ResponseList<std::string> initializeString;
  engine::ResponseList<int> initializeInt;
  engine::ResponseList<float> initializeFloat;
  engine::ResponseList<bool> initializeBool;

  template <class B>
  static void Reflect(B& b) {
    b.Field("type", &RemoteConfigInitializer::type)
        .Field("key", &RemoteConfigInitializer::key)
        .Field("defaultValue", &RemoteConfigInitializer::defaultValue)
        .Field("initializeString", &RemoteConfigInitializer::initializeString)
        .Field("initializeInt", &RemoteConfigInitializer::initializeInt)
        .Field("initializeFloat", &RemoteConfigInitializer::initializeFloat)
        .Field("initializeBool", &RemoteConfigInitializer::initializeBool);
  }

  // The text's value as that type; false when it does not parse (the callback is then skipped).
  // Int: an optional sign and blanks around; Float: digits and one decimal point only.
  static bool ParseInt(const std::string& text, int& out);
  static bool ParseFloat(const std::string& text, float& out);
};

// Waits (real time) for the remote configuration, then hands each key's value to its callback
// and calls onComplete. After maxWaitTimeForInitialization seconds without an answer it warns
// once per run and applies the values the service gives then (the defaults).
class VL_GARemoteConfigsSetter : public engine::Component {
 public:
  float maxWaitTimeForInitialization = 5;
  std::vector<RemoteConfigInitializer> initializers;
  engine::ResponseList<> onComplete;

  static void Reflect(engine::ClassBuilder<VL_GARemoteConfigsSetter>& c);

  float Waited() const { return time_; }
  void Apply();

 protected:
  // The first frame's check comes before the other components' first updates, so an answer that
  // is there at once holds nothing up.
  void Start() override;
  void Update() override;

 private:
  float time_ = 0;
};

}  // namespace services

SQUAD_ENUM_NAMES(services::RemoteConfigInitializer::Type, "String", "Int", "Float", "Bool");
