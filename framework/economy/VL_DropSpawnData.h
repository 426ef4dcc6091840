#pragma once
#include <glm/glm.hpp>

#include "engine/content/Asset.h"
#include "engine/events/EventChannel.h"

namespace Vorlund {

// A request to show a collectable drop carrying an amount at a world position.
struct VL_DropSpawnData {
  engine::Asset* dropPool = nullptr;  // the object pool the drop is taken from
  glm::vec3 position{0};
  float value = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("dropPool", &VL_DropSpawnData::dropPool)
        .Field("position", &VL_DropSpawnData::position)
        .Field("value", &VL_DropSpawnData::value);
  }
};

class VL_DropSpawnDataEvent : public engine::EventChannel<VL_DropSpawnData> {};

}  // namespace Vorlund
