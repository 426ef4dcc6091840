/*
 * Runs an animated hint: Show resets the clock and activates the image, Update advances the clock
 * and asks the tutorial type for the matching sprite, and Hide deactivates image and text. Show
 * and Hide can be reached from the two request channels while the component is enabled, and by
 * name through reflection. No separate flag records that the hint is up; the image object's active
 * state is that record.
 */
#include "framework/ui/VL_TutorialManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/VL_TutorialType.h"
#include "framework/ui/VL_UISettings.h"
#include "framework/utility/VL_InputHelper.h"

namespace Vorlund {

void VL_TutorialManager::Reflect(engine::ClassBuilder<VL_TutorialManager>& c) {
  using M = VL_TutorialManager;
  c.Field("settings", &M::settings)
      .Field("tutorialType", &M::tutorialType)
      .Field("speedMultiplier", &M::speedMultiplier)
      .Field("showTutorialText", &M::showTutorialText)
      .Field("showOnStart", &M::showOnStart)
      .Field("hideOnTouch", &M::hideOnTouch)
      .Field("tutorialImage", &M::tutorialImage)
      .Field("tutorialText", &M::tutorialText)
      .Field("showTutorialRequest", &M::showTutorialRequest)
      .Field("hideTutorialRequest", &M::hideTutorialRequest)
      .Field("time", &M::time)
      .Method("Show", &M::Show)
      .Method("Hide", &M::Hide)
      .Method("Restart", &M::Restart);
}

// The choice depends on settings alone. If settings is set but its tutorialType is null, the
// result is null and the component's own type is not tried.
VL_TutorialType* VL_TutorialManager::TutorialType() const { return settings ? settings->tutorialType : tutorialType; }
float VL_TutorialManager::SpeedMultiplier() const {
  return settings ? settings->tutorialSpeedMultiplier : speedMultiplier.Value();
}
bool VL_TutorialManager::ShowTutorialText() const { return settings ? settings->showTutorialText : showTutorialText.Value(); }
bool VL_TutorialManager::ShowOnStart() const { return settings ? settings->showTutorialOnStart : showOnStart.Value(); }
bool VL_TutorialManager::HideOnTouch() const { return settings ? settings->hideTutorialOnTouch : hideOnTouch.Value(); }

void VL_TutorialManager::Start() {
  if (ShowOnStart()) Show();
}

void VL_TutorialManager::OnEnable() {
  // OnDisable unregisters from whatever channel the field holds then, so the channel fields must
  // stay the same while the component is enabled.
  if (showTutorialRequest) showTutorialRequest->Register<&VL_TutorialManager::Show>(this);
  if (hideTutorialRequest) hideTutorialRequest->Register<&VL_TutorialManager::Hide>(this);
}

void VL_TutorialManager::OnDisable() {
  if (showTutorialRequest) showTutorialRequest->Unregister<&VL_TutorialManager::Show>(this);
  if (hideTutorialRequest) hideTutorialRequest->Unregister<&VL_TutorialManager::Hide>(this);
}

bool VL_TutorialManager::Showing() const {
  const engine::Image* image = tutorialImage.Get();
  // Hierarchy state is used, so an inactive parent also stops the clock in Update.
  return image && image->GetObject().ActiveInHierarchy();
}

void VL_TutorialManager::Show() {
  time = 0;
  const VL_TutorialType* type = TutorialType();
  if (engine::Image* image = tutorialImage.Get()) {
    // The first sprite is set before activation, so the picture of an earlier run does not appear.
    // Without a type the image keeps its sprite.
    if (type) image->SetSprite(type->GetSprite(0));
    image->GetObject().SetActive(true);
  }
  if (engine::Text* text = tutorialText.Get()) {
    text->SetText(type ? type->text : std::string());
    text->GetObject().SetActive(ShowTutorialText());
  }
}

void VL_TutorialManager::Hide() {
  if (engine::Image* image = tutorialImage.Get()) image->GetObject().SetActive(false);
  if (engine::Text* text = tutorialText.Get()) text->GetObject().SetActive(false);
}

void VL_TutorialManager::Update() {
  if (!Showing()) return;
  // With a multiplier of 2, a 0.02 second frame adds 0.04. The clock is not wrapped here;
  // GetSprite does the looping.
  time += GetWorld().GetTime().deltaTime * SpeedMultiplier();
  // Showing() has already established that the image exists, so its handle is used unchecked.
  if (const VL_TutorialType* type = TutorialType()) tutorialImage.Get()->SetSprite(type->GetSprite(time));
  if (!HideOnTouch()) return;
  // Just a touch that begins in this frame hides the hint; a finger already held down does not.
  // The input is not marked used, so later readers still get this touch.
  for (const engine::Touch& touch : VL_InputHelper::GetTouches(GetWorld()))
    if (touch.phase == engine::TouchPhase::Began) {
      Hide();
      return;
    }
}

}  // namespace Vorlund
