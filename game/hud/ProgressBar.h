#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/pools/VL_DynamicPool.h"

namespace engine {
class Image;
class Template;
}  // namespace engine
namespace Vorlund {
class VL_LevelsSettings;
class VL_ThemeManager;
}  // namespace Vorlund

namespace game {

class ProgressBarDot;

// The levels of the current theme as a row of dots (done, current, to come), the theme's icon at
// the left end and the next theme's at the right, each level's own icon or the hard-level icon on
// its dot, and the current dot pulsing. A theme longer than maxDots shows the window of maxDots
// levels that holds the current one.
class ProgressBar : public engine::Component {
 public:
  engine::Handle<engine::Object> root;  // the bar as a whole
  engine::Handle<engine::Object> dotsParent;
  int maxDots = 10;
  float dotSpacing = 56;        // canvas pixels between dot centres, the row centred on dotsParent
  float pulseIntensity = 0.1f;  // relative size change of the pulsing dot
  float pulseFrequency = 0.5f;  // pulses per second
  engine::Handle<engine::Image> iconLeft;
  engine::Handle<engine::Image> iconRight;
  std::string hardLevelIcon;
  engine::Variable<int>* levelIndex = nullptr;
  Vorlund::VL_LevelsSettings* levelsSettings = nullptr;
  Vorlund::VL_ThemeManager* themeManager = nullptr;
  engine::Template* dotPrefab = nullptr;
  std::vector<engine::Handle<ProgressBarDot>> dots;  // the dots shown, left to right

  static void Reflect(engine::ClassBuilder<ProgressBar>& c);

  void ShowBar();
  void HideBar();
  // Lays out the dots for level current; currentDot is the current level's dot position or -1.
  void GenerateDots(int current, int& currentDot);

 protected:
  void Start() override;

 private:
  engine::Routine Pulse(int dot);
  void SetIcon(engine::Image* image, int level) const;
  void LayOutDots();

  std::unique_ptr<Vorlund::VL_DynamicPool<engine::Handle<ProgressBarDot>>> dotPool_;
};

}  // namespace game
