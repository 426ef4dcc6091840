#pragma once
#include <vector>

#include "engine/render/RenderView.h"

namespace engine {

// A component that shows particles (the particle system of fx/): the render view asks it for
// them each frame, so drawing needs nothing of how they move.
class ParticleSource {
 public:
  virtual void AppendParticles(std::vector<ParticleItem>& out) const = 0;

 protected:
  ~ParticleSource() = default;
};

}  // namespace engine
