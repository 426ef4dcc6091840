#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/System.h"

namespace game {

// Shader values shared by every material of one world, by name ("_ConveyorTime"). The renderer
// reads them each frame; the game only writes them.
class GlobalShaderValues : public engine::System {
 public:
  using engine::System::System;

  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  // 0 for a name never set.
  float GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
  }

 private:
  std::unordered_map<std::string, float> floats_;
};

}  // namespace game
