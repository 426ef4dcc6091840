/*
 * Finds a shader value by name with find rather than operator[], so reading an unset name adds no
 * entry.
 */
#include "engine/render/RenderGlobals.h"

namespace engine {

float RenderGlobals::GetGlobalFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

glm::vec4 RenderGlobals::GetGlobalVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? glm::vec4(0) : it->second;
}

}  // namespace engine
