/*
 * Guides the player through a first use of a targeted perk. Start() blocks input, listens to the
 * perk and finds its button; OnLevelStart() then makes the button free and shows the hint at its
 * start position. Activating the perk moves the hint over the character, launching hides the
 * tutorial, and the end of use gives input back and resets the button. When perks are not in use,
 * Start() hides the tutorial objects and registers nothing.
 */
#include "game/perks/PerkTutorial.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/VL_TutorialManager.h"
#include "framework/utility/VL_Utility.h"
#include "game/perks/Perk.h"
#include "game/perks/PerkButton.h"
#include "game/turns/InputReadingObject.h"

namespace game {

namespace {
// Returns the first button for this perk in the loaded scenes, or null, which the callers' handle
// checks allow for.
PerkButton* FindPerkButton(engine::World& world, const Perk* perk) {
  std::vector<PerkButton*> buttons;
  for (size_t s = 0; s < world.SceneCount(); ++s) {
    const engine::Scene* scene = world.SceneAt(s);
    if (!scene->IsLoaded()) continue;
    for (size_t r = 0; r < scene->RootCount(); ++r) {
      buttons.clear();
      scene->Root(r)->GetComponentsInChildren(buttons, true);
      for (PerkButton* b : buttons)
        if (b->perk == perk) return b;
    }
  }
  return nullptr;
}
}  // namespace

void PerkTutorial::Reflect(engine::ClassBuilder<PerkTutorial>& c) {
  c.Field("usePerks", &PerkTutorial::usePerks)
      .Field("inputReading", &PerkTutorial::inputReading)
      .Field("perk", &PerkTutorial::perk)
      .Field("tutorialManager", &PerkTutorial::tutorialManager)
      .Field("tutorial", &PerkTutorial::tutorial)
      .Field("startPos", &PerkTutorial::startPos)
      .Field("characterPos", &PerkTutorial::characterPos)
      .Field("toDeactivateIfNoPerks", &PerkTutorial::toDeactivateIfNoPerks)
      .Method("OnLevelStart", &PerkTutorial::OnLevelStart)
      .Method("OnLaunch", &PerkTutorial::OnLaunch)
      .Method("OnPerkStateChange", &PerkTutorial::OnPerkStateChange);
}

void PerkTutorial::Start() {
  if (!UsingPerks()) {
    if (auto* manager = tutorialManager.Get()) manager->GetObject().SetActive(false);
    for (auto& o : toDeactivateIfNoPerks)
      if (o) o.Get()->SetActive(false);
    return;
  }
  // Input stays blocked from here until the perk reports that it is no longer in use.
  if (inputReading) inputReading->Disable();
  if (perk) {
    perk->OnActiveStateChange().Register<&PerkTutorial::OnPerkStateChange>(this);
    perk->OnLaunchEvent().Register<&PerkTutorial::OnLaunch>(this);
    registered_ = true;
  }
  button = FindPerkButton(GetWorld(), perk);
}

void PerkTutorial::OnDestroy() {
  if (!UsingPerks()) return;
  // The flag covers an object destroyed before its Start() registered anything.
  if (registered_ && perk) {
    perk->OnActiveStateChange().Unregister<&PerkTutorial::OnPerkStateChange>(this);
    perk->OnLaunchEvent().Unregister<&PerkTutorial::OnLaunch>(this);
  }
  // The world's teardown has already taken the interface away.
  if (auto* b = button.Get(); b && !GetWorld().TearingDown()) b->Reset();
}

void PerkTutorial::OnLevelStart() {
  if (!UsingPerks()) return;
  if (auto* b = button.Get()) b->SetFree(true);
  // Shown first: the layout takes moves back only from objects that are shown.
  if (auto* manager = tutorialManager.Get()) manager->Show();
  // Without a start position the hint stays where the scene put it.
  if (engine::RectTransform* hint = tutorial.Get(); hint && startPos)
    Vorlund::VL_Utility::CopyPositionAndRotatationFrom(hint->GetObject().GetTransform(), startPos.Get()->GetTransform());
}

void PerkTutorial::PointAtCharacter() {
  engine::RectTransform* hint = tutorial.Get();
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  const engine::Canvas* canvas = hint ? hint->GetObject().GetComponentInParent<engine::Canvas>() : nullptr;
  // If any of these is missing, the hint keeps its present place.
  if (!hint || !characterPos || !camera || !canvas) return;
  // The hint stands at the centre of its screen canvas: canvas units from the screen's centre.
  const glm::vec2 size = GetWorld().GetInput().ScreenSize();
  const float scale = canvas->ScaleFactor(size);
  // A scale of zero or less would make the division below meaningless.
  if (scale <= 0) return;
  const glm::vec2 screen(camera->WorldToScreenPoint(characterPos.Get()->GetTransform().Position()));
  // On a 1080 by 1920 screen with scale 2, a character at (740, 1160) is (200, 200) from the
  // centre, so the hint goes to (100, 100).
  hint->SetAnchoredPosition((screen - size * 0.5f) / scale);
}

// Perk's Activate() and Deactivate() announce each change twice, so both branches must bear being
// repeated.
void PerkTutorial::OnPerkStateChange(const bool& value) {
  if (value) {
    PointAtCharacter();
    return;
  }
  if (inputReading) inputReading->ResetDefaultValue();
  if (auto* b = button.Get()) b->Reset();
}

void PerkTutorial::OnLaunch() {
  // Only the tutorial is hidden at launch; this class restores input later, on the change to
  // false.
  if (auto* manager = tutorialManager.Get()) manager->Hide();
}

}  // namespace game
