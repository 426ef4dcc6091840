#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/themes/VL_ThemePropertyValue.h"

namespace Vorlund {

// One restylable value (a cell material, the floor's height, ...). The theme manager copies the
// applied theme's value into it; components read it through the typed views.
//   {"type": "VL_ThemeProperty", "propertyName": "Floor height", "type_": ...}
// (the kind is authored as "propertyType", since "type" names the asset's class in a file).
class VL_ThemeProperty : public engine::Asset {
 public:
  std::string propertyName = "New Theme Property";
  ThemePropertyType type = ThemePropertyType::Color;
  VL_ThemePropertyValue value;  // the value in force

  static void Reflect(engine::ClassBuilder<VL_ThemeProperty>& c);

  // Replaces the value in force; the value keeps pointing at this property.
  void SetValue(const VL_ThemePropertyValue& v);

  glm::vec4 ColorValue() const { return value.ColorValue(); }
  void SetColorValue(const glm::vec4& c) { value.SetColorValue(c); }
  float FloatValue() const { return value.FloatValue(); }
  void SetFloatValue(float v) { value.SetFloatValue(v); }
  bool BoolValue() const { return value.BoolValue(); }
  void SetBoolValue(bool v) { value.SetBoolValue(v); }
  glm::vec3 Vector3Value() const { return value.Vector3Value(); }
  void SetVector3Value(const glm::vec3& v) { value.SetVector3Value(v); }
  const std::string& SpriteReferenceValue() const { return value.SpriteReferenceValue(); }
  void SetSpriteReferenceValue(std::string p) { value.SetSpriteReferenceValue(std::move(p)); }
  const std::string& Texture2DReferenceValue() const { return value.Texture2DReferenceValue(); }
  void SetTexture2DReferenceValue(std::string p) { value.SetTexture2DReferenceValue(std::move(p)); }
  engine::Material* MaterialReferenceValue() const { return value.MaterialReferenceValue(); }
  void SetMaterialReferenceValue(engine::Material* m) { value.SetMaterialReferenceValue(m); }
  engine::Mesh* MeshReferenceValue() const { return value.MeshReferenceValue(); }
  void SetMeshReferenceValue(engine::Mesh* m) { value.SetMeshReferenceValue(m); }
  engine::Template* SceneObjectReferenceValue() const { return value.SceneObjectReferenceValue(); }
  void SetSceneObjectReferenceValue(engine::Template* t) { value.SetSceneObjectReferenceValue(t); }
  engine::Asset* ObjectReferenceValue() const { return value.ObjectReferenceValue(); }
  void SetObjectReferenceValue(engine::Asset* a) { value.SetObjectReferenceValue(a); }

 protected:
  void OnEnable() override { value.property = this; }
};

}  // namespace Vorlund
