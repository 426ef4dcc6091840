#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace Vorlund {

// Lets authored callbacks start the object's particle system without restarting it.
class ParticleSystemHelper : public engine::Component {
 public:
  static void Reflect(engine::ClassBuilder<ParticleSystemHelper>& c);

  void PlayIfNotPlaying();
};

}  // namespace Vorlund
