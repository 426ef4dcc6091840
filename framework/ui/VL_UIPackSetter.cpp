/*
 * Copies the paths of an interface skin onto the components of the standard menus. Pack chooses
 * the skin from the settings or from the component's own field, and SetPack walks the references
 * and applies it. Storing and applying are separate steps: SetPackAsset changes which skin is
 * chosen without touching the screen, and SetPack with an argument applies a skin without storing
 * it.
 */
#include "framework/ui/VL_UIPackSetter.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/VL_ToggleButtonBehaviour.h"
#include "framework/ui/VL_UIPack.h"
#include "framework/ui/VL_UISettings.h"

namespace Vorlund {

namespace {
// A picture the pack leaves empty keeps the one the screen was made with.
void PackSetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite) {
  if (image && !sprite.empty()) image.Get()->SetSprite(sprite);
}

// The up picture on the button's own image, the down picture as its pressed one.
void PackSetButton(const engine::Handle<engine::Button>& handle, const std::string& up, const std::string& down) {
  engine::Button* button = handle.Get();
  if (!button) return;
  // The up and down pictures are checked separately, so a pack that gives just one of them changes
  // that one and leaves the other.
  if (auto* image = button->GetObject().GetComponent<engine::Image>(); image && !up.empty()) image->SetSprite(up);
  if (!down.empty()) button->pressedSprite = down;
}
}  // namespace

void VL_UIPackSetter::Reflect(engine::ClassBuilder<VL_UIPackSetter>& c) {
  c.Field("settings", &VL_UIPackSetter::settings)
      .Field("pack", &VL_UIPackSetter::pack)
      .Field("labels", &VL_UIPackSetter::labels)
      .Field("buttonLabels", &VL_UIPackSetter::buttonLabels)
      .Field("pauseButton", &VL_UIPackSetter::pauseButton)
      .Field("vibrationButton", &VL_UIPackSetter::vibrationButton)
      .Field("audioButton", &VL_UIPackSetter::audioButton)
      .Field("reloadButton", &VL_UIPackSetter::reloadButton)
      .Field("winContinueButton", &VL_UIPackSetter::winContinueButton)
      .Field("winRetryButton", &VL_UIPackSetter::winRetryButton)
      .Field("loseRetryButton", &VL_UIPackSetter::loseRetryButton)
      .Field("winImage", &VL_UIPackSetter::winImage)
      .Field("loseImage", &VL_UIPackSetter::loseImage)
      .Field("shineImages", &VL_UIPackSetter::shineImages)
      .Field("starsBackground", &VL_UIPackSetter::starsBackground)
      .Field("starLeft", &VL_UIPackSetter::starLeft)
      .Field("starMiddle", &VL_UIPackSetter::starMiddle)
      .Field("starRight", &VL_UIPackSetter::starRight)
      .Method("SetPack", static_cast<void (VL_UIPackSetter::*)()>(&VL_UIPackSetter::SetPack))
      .Method("SetPack", static_cast<void (VL_UIPackSetter::*)(VL_UIPack*)>(&VL_UIPackSetter::SetPack));
}

// Once settings is set, its spritesPack is the answer even when null; the own pack is then
// ignored.
VL_UIPack* VL_UIPackSetter::Pack() const { return settings ? settings->spritesPack : pack; }

void VL_UIPackSetter::SetPackAsset(VL_UIPack* value) {
  // Writes to the same place Pack reads from. With settings set this changes the settings asset
  // itself, so whatever else reads that asset gets the new skin too.
  if (settings)
    settings->spritesPack = value;
  else
    pack = value;
}

void VL_UIPackSetter::SetPack(VL_UIPack* p) {
  // SetPack without an argument arrives here with null when no skin is chosen, and the screen then
  // keeps its look.
  if (!p) return;
  // The pack has two pause pictures for four slots. The on state uses the down picture both at
  // rest and pressed; the off state rests on the up picture and shows the down one when pressed.
  if (auto* t = pauseButton.Get()) t->SetSprites(p->pauseButtonDown, p->pauseButtonDown, p->pauseButtonUp, p->pauseButtonDown);
  if (auto* t = vibrationButton.Get())
    t->SetSprites(p->vibrationOnUp, p->vibrationOnDown, p->vibrationOffUp, p->vibrationOffDown);
  if (auto* t = audioButton.Get()) t->SetSprites(p->audioOnUp, p->audioOnDown, p->audioOffUp, p->audioOffDown);
  PackSetButton(reloadButton, p->reloadUp, p->reloadDown);
  PackSetButton(winContinueButton, p->winContinueUp, p->winContinueDown);
  PackSetButton(winRetryButton, p->winRetryUp, p->winRetryDown);
  PackSetButton(loseRetryButton, p->loseRetryUp, p->loseRetryDown);
  PackSetSprite(winImage, p->win);
  PackSetSprite(loseImage, p->lose);
  // One picture serves the whole list, and unset entries are skipped inside the helper.
  for (auto& shine : shineImages) PackSetSprite(shine, p->shine);
  PackSetSprite(starsBackground, p->starsBackground);
  PackSetSprite(starLeft, p->starLeft);
  PackSetSprite(starMiddle, p->starMiddle);
  PackSetSprite(starRight, p->starRight);
  // Fonts do not get the empty check that pictures have: the pack's path goes to SetFont as it is,
  // so a pack should name both fonts.
  for (auto& label : labels)
    if (label) label.Get()->SetFont(p->labelFont);
  for (auto& label : buttonLabels)
    if (label) label.Get()->SetFont(p->buttonFont);
}

}  // namespace Vorlund
