/*
 * Reads and writes a material's named properties and copies them into instances. The main colour
 * has its own field, so "_Color" is handled before the colour map is searched. Reads use find, so
 * asking for a missing name adds no entry.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetColor(const std::string& name, const glm::vec4& value) {
  if (name == "_Color")
    color = value;
  else
    colors[name] = value;
}

glm::vec4 Material::GetColor(const std::string& name) const {
  if (name == "_Color") return color;
  auto it = colors.find(name);
  return it == colors.end() ? glm::vec4(0) : it->second;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

glm::vec4 Material::GetVector(const std::string& name) const {
  auto it = vectors.find(name);
  return it == vectors.end() ? glm::vec4(0) : it->second;
}

bool Material::HasProperty(const std::string& name) const {
  return name == "_Color" || floats.count(name) || colors.count(name) || vectors.count(name);
}

// Leaves original_ alone, so copying does not change what a material is an instance of. A new
// property field must be added here to reach instances.
void Material::CopyPropertiesFrom(const Material& other) {
  shader = other.shader;
  color = other.color;
  texture = other.texture;
  renderQueue = other.renderQueue;
  floats = other.floats;
  colors = other.colors;
  vectors = other.vectors;
}

std::unique_ptr<Material> Material::CreateInstance() const {
  auto copy = std::make_unique<Material>();
  copy->CopyPropertiesFrom(*this);
  // An instance of an instance points to the first material in the chain, not to the copy between.
  copy->original_ = original_ ? original_ : this;
  return copy;
}

}  // namespace engine
