#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {
class World;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vorlund {

// The framework's colour preferences: a header gradient, the highlight of missing references
// and the colours of the framework's log lines per area. One per project; the ads and analytics
// colours are the ones used while the game runs.
class VL_Preferences : public engine::Asset {
 public:
  std::vector<glm::vec4> headerGradient;  // colour keys, evenly spaced
  glm::vec4 missingReferenceHighlight{0};  // raw colour factors, may exceed 1
  glm::vec4 levelManagementColor{0};
  glm::vec4 userInterfaceColor{0};
  glm::vec4 economyColor{0};
  glm::vec4 analyticsColor{0};
  glm::vec4 adsColor{0};

  VL_Preferences() { Reset(); }

  static void Reflect(engine::ClassBuilder<VL_Preferences>& c);

  // Back to the framework's own colours.
  void Reset();

  // The world's preferences: the first loaded, or an empty one made on first use.
  static VL_Preferences& Get(engine::World& world);

 protected:
  void OnEnable() override;
};

}  // namespace Vorlund
