#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/reflect/EnumNames.h"

namespace engine {
class Asset;
class Material;
class Mesh;
class Template;
}  // namespace engine

namespace Vorlund {

class VL_ThemeProperty;

enum class ThemePropertyType {
  Color = 0,
  Float = 1,
  Bool = 2,
  Vector3 = 3,
  Sprite = 4,
  Texture2D = 5,
  Material = 6,
  Mesh = 7,
  SceneObject = 8,
  Object = 9
};

// One value of a theme property: four numbers for the plain kinds, a reference for the asset
// kinds. Pictures are paths in this engine (images and materials name their pictures by path),
// so sprites and textures are held as a path rather than as a reference. A scene object is an
// object template: the authored form of an object outside a running scene.
//   {"rawValue": "#88CC44"}            a colour
//   {"rawValue": [0.5, 0, 0, 0]}       a float
//   {"objectReference": "materials/meadowWhite"}
//   {"picturePath": "sprites/meadow.png"}
struct VL_ThemePropertyValue {
  VL_ThemeProperty* property = nullptr;
  glm::vec4 rawValue{0};
  engine::Asset* objectReference = nullptr;
  std::string picturePath;

  template <class B>
  static void Reflect(B& b) {
    b.Field("property", &VL_ThemePropertyValue::property)
        .Field("rawValue", &VL_ThemePropertyValue::rawValue)
        .Field("objectReference", &VL_ThemePropertyValue::objectReference)
        .Field("picturePath", &VL_ThemePropertyValue::picturePath);
  }

  // Typed views. The reference views give nothing when the reference is of another kind.
  glm::vec4 ColorValue() const { return rawValue; }
  void SetColorValue(const glm::vec4& c) { rawValue = c; }
  float FloatValue() const { return rawValue.x; }
  void SetFloatValue(float v) { rawValue.x = v; }
  bool BoolValue() const { return rawValue.x != 0.0f; }
  void SetBoolValue(bool v) { rawValue.x = v ? 1.0f : 0.0f; }
  glm::vec3 Vector3Value() const { return glm::vec3(rawValue); }
  void SetVector3Value(const glm::vec3& v) { rawValue = glm::vec4(v, 0.0f); }
  const std::string& SpriteReferenceValue() const { return picturePath; }
  void SetSpriteReferenceValue(std::string path) { picturePath = std::move(path); }
  const std::string& Texture2DReferenceValue() const { return picturePath; }
  void SetTexture2DReferenceValue(std::string path) { picturePath = std::move(path); }
  // A material or a kind derived from one.
  engine::Material* MaterialReferenceValue() const;
  void SetMaterialReferenceValue(engine::Material* m);
  // Exactly a mesh.
  engine::Mesh* MeshReferenceValue() const;
  void SetMeshReferenceValue(engine::Mesh* m);
  engine::Template* SceneObjectReferenceValue() const;
  void SetSceneObjectReferenceValue(engine::Template* t);
  engine::Asset* ObjectReferenceValue() const { return objectReference; }
  void SetObjectReferenceValue(engine::Asset* a) { objectReference = a; }
};

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::ThemePropertyType, "Color", "Float", "Bool", "Vector3", "Sprite", "Texture2D", "Material",
                 "Mesh", "SceneObject", "Object");
