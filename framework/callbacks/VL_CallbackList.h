#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Value.h"

namespace engine {
class LoadContext;
class Object;
}  // namespace engine

namespace Vorlund {

// One stored argument of a callback action. The typed views share the storage: ints and enums
// the first int, 2D and 3D integer vectors two or three ints, floats and float vectors and
// colours the first one to four floats.
struct VL_CallbackParameter {
  enum class Type {
    Int = 0, Float = 1, String = 2, Bool = 3, Vector2 = 4, Vector3 = 5, Vector4 = 6, Color = 7,
    ObjectReference = 8, Vector2Int = 9, Vector3Int = 10, Enum = 11
  };
  Type type = Type::Int;
  std::array<float, 4> floatValues{};
  std::array<int, 3> intValues{};
  std::string stringValue;
  bool boolValue = false;
  engine::Handle<engine::Object> objectReferenceValue;

  int IntValue() const { return intValues[0]; }
  void SetIntValue(int v) { intValues[0] = v; }
  float FloatValue() const { return floatValues[0]; }
  void SetFloatValue(float v) { floatValues[0] = v; }
  glm::vec2 Vector2Value() const { return {floatValues[0], floatValues[1]}; }
  glm::vec3 Vector3Value() const { return {floatValues[0], floatValues[1], floatValues[2]}; }
  glm::vec4 Vector4Value() const { return {floatValues[0], floatValues[1], floatValues[2], floatValues[3]}; }
  glm::vec4 ColorValue() const { return Vector4Value(); }
  glm::ivec2 Vector2IntValue() const { return {intValues[0], intValues[1]}; }
  glm::ivec3 Vector3IntValue() const { return {intValues[0], intValues[1], intValues[2]}; }
  void SetVector4Value(const glm::vec4& v) { floatValues = {v.x, v.y, v.z, v.w}; }

  // The argument it passes; false for a kind no operation can take here (3D integer vectors).
  bool ToValue(engine::Value& out) const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("type", &VL_CallbackParameter::type)
        .Field("floatValues", &VL_CallbackParameter::floatValues)
        .Field("intValues", &VL_CallbackParameter::intValues)
        .Field("stringValue", &VL_CallbackParameter::stringValue)
        .Field("boolValue", &VL_CallbackParameter::boolValue)
        .Field("objectReferenceValue", &VL_CallbackParameter::objectReferenceValue);
  }
};

// A call of one operation on a target object (or the first of its components that has it), with
// stored arguments. method is the operation's name as the object's class declares it.
struct VL_CallbackAction {
  engine::Handle<engine::Object> o;
  std::string method;
  std::vector<VL_CallbackParameter> parameters;

  template <class B>
  static void Reflect(B& b) {
    b.Field("o", &VL_CallbackAction::o)
        .Field("method", &VL_CallbackAction::method)
        .Field("parameters", &VL_CallbackAction::parameters);
  }
};

// An authored list of calls:
//   "onPressed": {"actions": [{"o": "/Lid", "method": "SetActive",
//                              "parameters": [{"type": "Bool", "boolValue": false}]}]}
// Once loaded, an action whose operation no longer exists on its target (or takes another number
// of arguments) is dropped with a warning, so old data never stops the game; validate-content
// reports it to the author.
struct VL_CallbackList {
  std::vector<VL_CallbackAction> actions;

  void Invoke() const;
  size_t Count() const { return actions.size(); }
  void OnLoaded(engine::LoadContext& c);

  template <class B>
  static void Reflect(B& b) {
    b.Field("actions", &VL_CallbackList::actions);
  }
};

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::VL_CallbackParameter::Type, "Int", "Float", "String", "Bool", "Vector2", "Vector3",
                 "Vector4", "Color", "ObjectReference", "Vector2Int", "Vector3Int", "Enum");
