#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

// Shows colour on the "_BaseColor" of the renderer's own copy of material slot index; nothing
// without a renderer or such a slot.
inline void SetLightColor(engine::Renderer* renderer, int32_t index, const glm::vec4& colour) {
  if (!renderer || index < 0 || static_cast<size_t>(index) >= renderer->MaterialCount()) return;
  if (engine::Material* m = renderer->GetMaterial(static_cast<size_t>(index))) m->SetColor("_BaseColor", colour);
}

}  // namespace game
