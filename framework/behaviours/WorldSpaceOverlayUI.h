#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Material;
}

namespace Vorlund {

// Depth comparisons as the renderer's "_ZTest" material property reads them.
enum class CompareFunction {
  Disabled = 0,
  Never = 1,
  Less = 2,
  Equal = 3,
  LessEqual = 4,
  Greater = 5,
  NotEqual = 6,
  GreaterEqual = 7,
  Always = 8
};

// Makes a world-space interface draw over the scene: at start each graphic below it (labels
// excepted) gets its own copy of its material with the depth test set to desiredUIComparison.
class WorldSpaceOverlayUI : public engine::Component {
 public:
  CompareFunction desiredUIComparison = CompareFunction::Always;

  static void Reflect(engine::ClassBuilder<WorldSpaceOverlayUI>& c);
  WorldSpaceOverlayUI();
  ~WorldSpaceOverlayUI() override;

 protected:
  void Start() override;

 private:
  std::vector<std::unique_ptr<engine::Material>> copies_;
};

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::CompareFunction, "Disabled", "Never", "Less", "Equal", "LessEqual", "Greater", "NotEqual",
                 "GreaterEqual", "Always");
