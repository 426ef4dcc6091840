#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Material;
class Text;
}  // namespace engine

namespace game {

// The player's choices of how the game reads and runs: side glyphs, the colour-blind-safe
// palette and the speed of the turns' animations. Read from the store when it wakes and written
// back whenever one of them changes.
class PlaySettings : public engine::Component {
 public:
  static constexpr const char* glyphsKey = "sideGlyphsON";
  static constexpr const char* paletteKey = "safePaletteON";
  static constexpr const char* speedKey = "animationSpeed";
  // The speeds offered, by the stored step.
  static constexpr float speeds[3] = {1.0f, 1.5f, 2.0f};

  engine::Variable<bool>* sideGlyphs = nullptr;
  engine::Variable<bool>* safePalette = nullptr;
  engine::Variable<int>* animationSpeed = nullptr;  // a step into speeds
  engine::Handle<engine::Text> speedLabel;

  static void Reflect(engine::ClassBuilder<PlaySettings>& c);

  // The next speed, back to the first after the last.
  void CycleAnimationSpeed();
  // The factor of a stored step; a step out of range reads as the nearest one.
  static float SpeedOf(int step);
  static int ClampStep(int step);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowSpeed();

  bool glyphs_ = false, palette_ = false;
  int speed_ = 0;
};

// Repaints the armies' materials with a palette told apart under the common colour blindnesses
// while the switch reads true, and puts their authored colours back when it reads false.
class PaletteSwap : public engine::Component {
 public:
  engine::Variable<bool>* use = nullptr;
  std::vector<engine::Material*> materials;
  std::vector<glm::vec4> colors;  // by position in materials

  static void Reflect(engine::ClassBuilder<PaletteSwap>& c);

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<glm::vec4> authored_;
  bool applied_ = false;
};

}  // namespace game
