#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/Instancers.h"
#include "engine/events/Variable.h"
#include "engine/reflect/EnumNames.h"

namespace Vorlund {

enum class ValueReferenceMode { Value = 0, Constant = 1, Variable = 2, Instancer = 3 };

// A tunable value that is either written inline or taken from a shared constant, a shared
// variable or a variable instancer. An unset source reads as the default of T and ignores writes.
template <class T, class C = engine::Constant<T>, class V = engine::Variable<T>,
          class I = engine::VariableInstancer<T>>
struct VL_ValueReference {
  ValueReferenceMode mode = ValueReferenceMode::Value;
  T value{};
  C* constant = nullptr;
  V* variable = nullptr;
  engine::Handle<I> variableInstancer;

  VL_ValueReference() = default;
  VL_ValueReference(T inlineValue) : value(std::move(inlineValue)) {}

  ValueReferenceMode Mode() const { return mode; }

  T Value() const {
    switch (mode) {
      case ValueReferenceMode::Value:
        return value;
      case ValueReferenceMode::Constant:
        return constant ? constant->Value() : T{};
      case ValueReferenceMode::Variable:
        return variable ? variable->Value() : T{};
      case ValueReferenceMode::Instancer:
        return variableInstancer ? variableInstancer->Value() : T{};
    }
    return T{};
  }
  operator T() const { return Value(); }

  // Authored as a record, or as the bare inline value: "fadeDuration": 0.5.
  static constexpr const char* kShorthand = "value";
  template <class B>
  static void Reflect(B& b) {
    b.Field("mode", &VL_ValueReference::mode)
        .Field("value", &VL_ValueReference::value)
        .Field("constant", &VL_ValueReference::constant)
        .Field("variable", &VL_ValueReference::variable)
        .Field("variableInstancer", &VL_ValueReference::variableInstancer);
  }

  void SetValue(const T& v) {
    switch (mode) {
      case ValueReferenceMode::Value:
        value = v;
        return;
      case ValueReferenceMode::Constant:
        // A constant has a world to log to only when it is set.
        if (constant) constant->GetWorld().GetLog().Warning("[VL] Constants cannot be modified");
        return;
      case ValueReferenceMode::Variable:
        if (variable) variable->SetValue(v);
        return;
      case ValueReferenceMode::Instancer:
        if (variableInstancer) variableInstancer->SetValue(v);
        return;
    }
  }
};

using VL_BoolReference = VL_ValueReference<bool>;
using VL_FloatReference = VL_ValueReference<float>;
using VL_IntReference = VL_ValueReference<int>;
using VL_StringReference = VL_ValueReference<std::string>;
using VL_Vector2Reference = VL_ValueReference<glm::vec2>;
using VL_Vector3Reference = VL_ValueReference<glm::vec3>;
using VL_SceneObjectReference = VL_ValueReference<engine::Handle<engine::Object>>;

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::ValueReferenceMode, "Value", "Constant", "Variable", "Instancer");
