/*
 * Both setters kill the running animation, find the image and write the scaled amount, through a
 * tween or directly.
 */
#include "framework/behaviours/ImageFillSetter.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

namespace Vorlund {

void ImageFillSetter::Reflect(engine::ClassBuilder<ImageFillSetter>& c) {
  c.Field("image", &ImageFillSetter::image)
      .Field("scaleFactor", &ImageFillSetter::scaleFactor)
      .Field("fillDuration", &ImageFillSetter::fillDuration)
      .Method("SetFill", &ImageFillSetter::SetFill)
      .Method("SetFillNoTween", &ImageFillSetter::SetFillNoTween);
}

// The component's own image is looked up on first use and again if the handle has become empty;
// the result is null when there is none.
engine::Image* ImageFillSetter::Target() {
  if (!image) image = engine::Handle<engine::Image>(GetComponent<engine::Image>());
  return image.Get();
}

void ImageFillSetter::SetFill(float amount) {
  fill_.Kill();
  if (engine::Image* target = Target())
    fill_ = GetWorld().Get<engine::TweenSystem>().FillAmount(*target, Scaled(amount), fillDuration);
}

void ImageFillSetter::SetFillNoTween(float amount) {
  // A fill animation left running would overwrite the value set here.
  fill_.Kill();
  if (engine::Image* target = Target()) target->SetFillAmount(Scaled(amount));
}

}  // namespace Vorlund
