#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

// Would switch the memory collector to manual steps every collectInterval seconds. C++ has no
// collector, so it does nothing; it stays so that authored content naming it still loads.
class GCManualControl : public engine::Component {
 public:
  float collectInterval = 1;  // seconds of game time

  static void Reflect(engine::ClassBuilder<GCManualControl>& c) {
    c.Field("collectInterval", &GCManualControl::collectInterval);
  }
};

}  // namespace Vorlund
