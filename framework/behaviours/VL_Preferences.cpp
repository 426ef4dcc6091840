/*
 * Holds the colour preferences and tracks which asset each world uses. OnEnable claims the
 * per-world slot if it is free; Get reads the slot and fills it with a new asset when nothing has
 * claimed it.
 */
#include "framework/behaviours/VL_Preferences.h"

#include <cstdint>

#include "engine/content/AssetDatabase.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {
namespace {

// Unpacks 0xRRGGBB to opaque 0 to 1 channels: 0xFF9534 is 255, 149, 52, so about (1, 0.58, 0.20,
// 1).
glm::vec4 Rgb(uint32_t rgb) {
  return glm::vec4((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255) / 255.0f;
}

// Which preferences asset a world uses.
class PreferencesInUse : public engine::System {
 public:
  using System::System;
  VL_Preferences* current = nullptr;
};

}  // namespace

void VL_Preferences::Reflect(engine::ClassBuilder<VL_Preferences>& c) {
  c.Field("headerGradient", &VL_Preferences::headerGradient)
      .Field("missingReferenceHighlight", &VL_Preferences::missingReferenceHighlight)
      .Field("levelManagementColor", &VL_Preferences::levelManagementColor)
      .Field("userInterfaceColor", &VL_Preferences::userInterfaceColor)
      .Field("economyColor", &VL_Preferences::economyColor)
      .Field("analyticsColor", &VL_Preferences::analyticsColor)
      .Field("adsColor", &VL_Preferences::adsColor)
      .Method("Reset", &VL_Preferences::Reset);
}

void VL_Preferences::Reset() {
  // Two equal white keys make a flat white gradient.
  headerGradient = {glm::vec4(1), glm::vec4(1)};
  missingReferenceHighlight = {1.05f, 1.1f, 0.9f, 1.0f};
  adsColor = Rgb(0xFFEC62);
  analyticsColor = Rgb(0xFF9534);
  economyColor = Rgb(0x45CB40);
  levelManagementColor = Rgb(0x7384FF);
  userInterfaceColor = Rgb(0xFF58F6);
}

void VL_Preferences::OnEnable() {
  auto& inUse = GetWorld().Get<PreferencesInUse>();
  // The first asset enabled wins; later ones leave the slot alone.
  if (!inUse.current) inUse.current = this;
}

VL_Preferences& VL_Preferences::Get(engine::World& world) {
  auto& inUse = world.Get<PreferencesInUse>();
  // The assignment holds whether or not creation has already run OnEnable, since both store the
  // same asset.
  if (!inUse.current) inUse.current = world.Assets().Create<VL_Preferences>("VL_Preferences");
  return *inUse.current;
}

}  // namespace Vorlund
