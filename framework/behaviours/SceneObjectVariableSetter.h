#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

// Writes its own object into a shared scene-object variable whenever it is enabled.
class SceneObjectVariableSetter : public engine::Component {
 public:
  engine::Variable<engine::Handle<engine::Object>>* variable = nullptr;

  static void Reflect(engine::ClassBuilder<SceneObjectVariableSetter>& c) {
    c.Field("variable", &SceneObjectVariableSetter::variable);
  }

 protected:
  void OnEnable() override {
    if (variable) variable->SetValue(engine::Handle<engine::Object>(&GetObject()));
  }
};

}  // namespace Vorlund
