/*
 * Publishes the shared screen options to reflection and can push the chosen skin to a running
 * screen. ApplyPack searches the world's loaded scenes for a VL_UIPackSetter and passes it
 * spritesPack; changing the field alone leaves the pictures already on screen as they are.
 */
#include "framework/ui/VL_UISettings.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/ui/VL_TutorialType.h"
#include "framework/ui/VL_UIPack.h"
#include "framework/ui/VL_UIPackSetter.h"

namespace Vorlund {

void VL_UISettings::Reflect(engine::ClassBuilder<VL_UISettings>& c) {
  c.Field("pauseGameWithMenuOpen", &VL_UISettings::pauseGameWithMenuOpen)
      .Field("hidePauseMenuOnEndScreen", &VL_UISettings::hidePauseMenuOnEndScreen)
      .Field("useStars", &VL_UISettings::useStars)
      .Field("showWinPanelDelay", &VL_UISettings::showWinPanelDelay)
      .Field("showLosePanelDelay", &VL_UISettings::showLosePanelDelay)
      .Field("levelLabelText", &VL_UISettings::levelLabelText)
      .Field("hideLevelLabelOnEndScreen", &VL_UISettings::hideLevelLabelOnEndScreen)
      .Field("tutorialType", &VL_UISettings::tutorialType)
      .Field("tutorialSpeedMultiplier", &VL_UISettings::tutorialSpeedMultiplier)
      .Field("showTutorialText", &VL_UISettings::showTutorialText)
      .Field("showTutorialOnStart", &VL_UISettings::showTutorialOnStart)
      .Field("hideTutorialOnTouch", &VL_UISettings::hideTutorialOnTouch)
      .Field("spritesPack", &VL_UISettings::spritesPack)
      .Method("ApplyPack", &VL_UISettings::ApplyPack);
}

void VL_UISettings::ApplyPack() {
  engine::World& world = GetWorld();
  for (size_t s = 0; s < world.SceneCount(); ++s) {
    const engine::Scene* scene = world.SceneAt(s);
    // A scene can be listed before it has finished loading, so such scenes are passed over.
    if (!scene->IsLoaded()) continue;
    for (size_t r = 0; r < scene->RootCount(); ++r) {
      if (auto* setter = scene->Root(r)->GetComponentInChildren<VL_UIPackSetter>(true)) {
        // The pack is passed directly, so the setter's own settings and pack fields play no part.
        // A null spritesPack changes nothing.
        setter->SetPack(spritesPack);
        // The search ends at the first setter in scene and root order; further setters are not
        // restyled.
        return;
      }
    }
  }
}

}  // namespace Vorlund
