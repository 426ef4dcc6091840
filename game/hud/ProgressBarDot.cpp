/*
 * Draws a dot by giving sprites to a small or a large image and activating only the one in use.
 * Each state setter passes its pair of sprites to Set, which chooses by whether a custom icon is
 * stored. Storing or clearing an icon redraws nothing, so SetCustomIcon has to be followed by a
 * state setter.
 */
#include "game/hud/ProgressBarDot.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Image.h"

namespace game {

void ProgressBarDot::Reflect(engine::ClassBuilder<ProgressBarDot>& c) {
  c.Field("smallDotEmpty", &ProgressBarDot::smallDotEmpty)
      .Field("smallDotCurrent", &ProgressBarDot::smallDotCurrent)
      .Field("smallDotComplete", &ProgressBarDot::smallDotComplete)
      .Field("largeDotEmpty", &ProgressBarDot::largeDotEmpty)
      .Field("largeDotCurrent", &ProgressBarDot::largeDotCurrent)
      .Field("largeDotComplete", &ProgressBarDot::largeDotComplete)
      .Field("smallDotImage", &ProgressBarDot::smallDotImage)
      .Field("largeDotImage", &ProgressBarDot::largeDotImage)
      .Field("iconImage", &ProgressBarDot::iconImage)
      .Method("SetCompleted", &ProgressBarDot::SetCompleted)
      .Method("SetCurrent", &ProgressBarDot::SetCurrent)
      .Method("SetEmpty", &ProgressBarDot::SetEmpty);
}

void ProgressBarDot::Set(const std::string& small, const std::string& large) {
  engine::Image* smallImage = smallDotImage.Get();
  engine::Image* largeImage = largeDotImage.Get();
  const bool withIcon = !customIcon_.empty();
  if (withIcon) {
    // Only the image about to be shown gets a new sprite; the other keeps its old one until a
    // later call chooses it.
    if (largeImage) largeImage->SetSprite(large);
    if (engine::Image* icon = iconImage.Get()) icon->SetSprite(customIcon_);
  } else if (smallImage) {
    smallImage->SetSprite(small);
  }
  if (smallImage) smallImage->GetObject().SetActive(!withIcon);
  if (largeImage) largeImage->GetObject().SetActive(withIcon);
}

}  // namespace game
