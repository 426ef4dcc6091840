#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Renderer;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace game {

// Decoration: cycles a turret's lights through ledColors, one step down every delay seconds,
// wrapping from the first colour to the last.
class SeekerTurretColorSwitch : public engine::Component {
 public:
  float delay = 1;  // seconds per colour
  std::vector<glm::vec4> ledColors;
  engine::Handle<engine::Renderer> rend;
  int32_t materialIndex = 1;

  static void Reflect(engine::ClassBuilder<SeekerTurretColorSwitch>& c);

  int32_t Current() const { return current_; }

 protected:
  void CopyRunningState(const engine::Component& original, const engine::CloneContext& context) override;
  void Start() override;
  void Update() override;

 private:
  int32_t current_ = 0;
  float time_ = 0;
};

}  // namespace game
