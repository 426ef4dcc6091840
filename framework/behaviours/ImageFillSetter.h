#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace Vorlund {

// Sets an image's fill (its own image when none is set) to amount / scaleFactor, animated or at once.
class ImageFillSetter : public engine::Component {
 public:
  engine::Handle<engine::Image> image;
  float scaleFactor = 1;
  float fillDuration = 0.25f;

  static void Reflect(engine::ClassBuilder<ImageFillSetter>& c);

  // Replaces a fill animation still running.
  void SetFill(float amount);
  void SetFillNoTween(float amount);

 private:
  engine::Image* Target();
  // A zero scale would fill with infinities; it reads as 1.
  float Scaled(float amount) const { return scaleFactor != 0 ? amount / scaleFactor : amount; }

  engine::TweenHandle fill_;
};

}  // namespace Vorlund
