#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/System.h"

namespace engine {

// Shader values shared by every material of a world ("_ConveyorTime"); the renderer front end
// hands them to every program that declares them.
class RenderGlobals : public System {
 public:
  using System::System;

  void SetGlobalFloat(const std::string& name, float value) { floats_[name] = value; }
  // A missing value reads 0.
  float GetGlobalFloat(const std::string& name) const;
  void SetGlobalVector(const std::string& name, const glm::vec4& value) { vectors_[name] = value; }
  glm::vec4 GetGlobalVector(const std::string& name) const;
  const std::map<std::string, float>& Floats() const { return floats_; }
  const std::map<std::string, glm::vec4>& Vectors() const { return vectors_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, glm::vec4> vectors_;
};

}  // namespace engine
