#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/content/Asset.h"

namespace engine {

template <class T>
class ClassBuilder;

// How a surface is drawn: a shader by name, a main colour and picture, and named shader
// properties. The renderer front end maps the names to its own programs and uniforms.
//   {"type": "Material", "shader": "Standard", "color": "#FF8800", "texture": "textures/stone.png",
//    "floats": {"_Dither": 10}, "renderQueue": 3000}
// A renderer's own copy (Renderer::GetMaterial) is an instance: changing it changes that object only.
class Material : public Asset {
 public:
  std::string shader = "Standard";
  glm::vec4 color{1};
  std::string texture;     // picture path below the content folder; empty for none
  int renderQueue = 2000;  // drawn in rising order; from kTransparentQueue on, back to front
  std::map<std::string, float> floats;
  std::map<std::string, glm::vec4> colors;
  std::map<std::string, glm::vec4> vectors;

  static constexpr int kTransparentQueue = 2500;
  static void Reflect(ClassBuilder<Material>& c);

  // "_Color" is the main colour; other names are colour properties. A missing colour reads clear black.
  void SetColor(const std::string& name, const glm::vec4& value);
  glm::vec4 GetColor(const std::string& name) const;
  void SetMainColor(const glm::vec4& value) { color = value; }
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  // A missing float reads 0.
  float GetFloat(const std::string& name) const;
  void SetVector(const std::string& name, const glm::vec4& value) { vectors[name] = value; }
  glm::vec4 GetVector(const std::string& name) const;
  bool HasProperty(const std::string& name) const;
  bool IsTransparent() const { return renderQueue >= kTransparentQueue; }

  void CopyPropertiesFrom(const Material& other);
  // A copy owned by the caller, not in the asset database.
  std::unique_ptr<Material> CreateInstance() const;
  // The material an instance was copied from; null for a shared material.
  const Material* Original() const { return original_; }
  bool IsInstance() const { return original_ != nullptr; }

 private:
  const Material* original_ = nullptr;
};

}  // namespace engine
