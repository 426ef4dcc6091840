/*
 * Keeps three settings in step between shared variables and the key-value store, and recolours
 * materials from a switch. Awake loads the store into the variables; after that the variables
 * lead, and Update compares them with the last known values and writes all three when one differs.
 * PaletteSwap polls its switch in the same way and touches the materials only when it flips.
 */
#include "game/hud/PlaySettings.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"

namespace game {

void PlaySettings::Reflect(engine::ClassBuilder<PlaySettings>& c) {
  c.Field("sideGlyphs", &PlaySettings::sideGlyphs)
      .Field("safePalette", &PlaySettings::safePalette)
      .Field("animationSpeed", &PlaySettings::animationSpeed)
      .Field("speedLabel", &PlaySettings::speedLabel)
      .Method("CycleAnimationSpeed", &PlaySettings::CycleAnimationSpeed);
}

int PlaySettings::ClampStep(int step) { return std::clamp(step, 0, 2); }

float PlaySettings::SpeedOf(int step) { return speeds[ClampStep(step)]; }

void PlaySettings::Awake() {
  engine::KeyValueStore& store = GetWorld().Store();
  glyphs_ = store.GetInt(glyphsKey, 0) == 1;
  palette_ = store.GetInt(paletteKey, 0) == 1;
  // A stored step outside 0 to 2 moves to the nearest end, so a stored 7 becomes 2 and can index
  // speeds.
  speed_ = ClampStep(store.GetInt(speedKey, 0));
  if (sideGlyphs) sideGlyphs->SetValue(glyphs_);
  if (safePalette) safePalette->SetValue(palette_);
  if (animationSpeed) animationSpeed->SetValue(speed_);
  ShowSpeed();
}

void PlaySettings::Update() {
  const bool glyphs = sideGlyphs && sideGlyphs->Value();
  const bool palette = safePalette && safePalette->Value();
  const int speed = animationSpeed ? ClampStep(animationSpeed->Value()) : 0;
  // Frames without a change end here, which keeps the store from being saved every frame.
  if (glyphs == glyphs_ && palette == palette_ && speed == speed_) return;
  glyphs_ = glyphs;
  palette_ = palette;
  speed_ = speed;
  engine::KeyValueStore& store = GetWorld().Store();
  store.SetInt(glyphsKey, glyphs ? 1 : 0);
  store.SetInt(paletteKey, palette ? 1 : 0);
  store.SetInt(speedKey, speed);
  store.Save();
  ShowSpeed();
}

void PlaySettings::CycleAnimationSpeed() {
  // The clamp comes before the increment, so 2 wraps to 0 and a stray 9 counts as 2 and wraps as
  // well. Update then notices the new value, saves it and renews the label.
  if (animationSpeed) animationSpeed->SetValue((ClampStep(animationSpeed->Value()) + 1) % 3);
}

void PlaySettings::ShowSpeed() {
  static constexpr const char* names[3] = {"1x", "1.5x", "2x"};
  const int step = animationSpeed ? ClampStep(animationSpeed->Value()) : speed_;
  if (engine::Text* label = speedLabel.Get()) label->SetText(std::string("Speed: ") + names[step]);
}

// --- palette ----------------------------------------------------------------------------------

void PaletteSwap::Reflect(engine::ClassBuilder<PaletteSwap>& c) {
  c.Field("use", &PaletteSwap::use).Field("materials", &PaletteSwap::materials).Field("colors", &PaletteSwap::colors);
}

void PaletteSwap::Awake() {
  // Null materials get a white placeholder so that index i means the same material in both lists;
  // materials must not grow after this, since Update reads authored_ by that index.
  authored_.clear();
  for (const engine::Material* m : materials) authored_.push_back(m ? m->color : glm::vec4(1));
}

void PaletteSwap::Update() {
  const bool want = use && use->Value();
  if (want == applied_) return;
  applied_ = want;
  for (size_t i = 0; i < materials.size(); ++i) {
    engine::Material* m = materials[i];
    if (!m) continue;
    // With three materials and two colors, the third is left as it is.
    if (want && i < colors.size())
      m->color = colors[i];
    else if (!want)
      m->color = authored_[i];
  }
}

}  // namespace game
