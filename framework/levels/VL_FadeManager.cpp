/*
 * Moves the opacity of one image towards 0 or 1 and calls a completion when it gets there. Direct
 * calls and requests from the two channels all end in Fade, which keeps one tween at a time in
 * tween_. The combined fades are chains: the completion of the fade to 1 starts the fade to 0.
 * Requests are heard only between OnEnable and OnDisable.
 */
#include "framework/levels/VL_FadeManager.h"

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

namespace Vorlund {

void VL_FadeManager::Reflect(engine::ClassBuilder<VL_FadeManager>& c) {
  c.Field("fadeImage", &VL_FadeManager::fadeImage)
      .Field("startFaded", &VL_FadeManager::startFaded)
      .Field("color", &VL_FadeManager::color)
      .Field("fadeDuration", &VL_FadeManager::fadeDuration)
      .Field("fadeEaseType", &VL_FadeManager::fadeEaseType)
      .Field("requestFadeOutEvent", &VL_FadeManager::requestFadeOutEvent)
      .Field("requestFadeInEvent", &VL_FadeManager::requestFadeInEvent)
      .Method("FadeOut", &VL_FadeManager::BindedFadeOut)
      .Method("FadeIn", &VL_FadeManager::BindedFadeIn)
      .Method("FadeComplete", &VL_FadeManager::BindedFadeComplete);
}

// Only red, green and blue are taken from color; its alpha is ignored.
void VL_FadeManager::Awake() {
  // The image takes the fade's colour; it starts clear unless the fade starts covered.
  if (engine::Image* image = fadeImage.Get()) image->SetColor({color.r, color.g, color.b, 0});
}

void VL_FadeManager::Start() {
  if (engine::Image* image = fadeImage.Get(); image && startFaded) image->SetAlpha(1);
}

void VL_FadeManager::OnEnable() {
  if (requestFadeOutEvent) requestFadeOutEvent->Register<&VL_FadeManager::OnFadeOutRequest>(this);
  if (requestFadeInEvent) requestFadeInEvent->Register<&VL_FadeManager::OnFadeInRequest>(this);
}

void VL_FadeManager::OnDisable() {
  if (requestFadeOutEvent) requestFadeOutEvent->Unregister<&VL_FadeManager::OnFadeOutRequest>(this);
  if (requestFadeInEvent) requestFadeInEvent->Unregister<&VL_FadeManager::OnFadeInRequest>(this);
}

VL_FadeManager::Callback VL_FadeManager::Raiser(engine::VoidEventChannel* channel) {
  // A null channel gives an empty callback, which Fade skips.
  if (!channel) return nullptr;
  return [channel] { channel->Raise(); };
}

float VL_FadeManager::Opacity() const {
  const engine::Image* image = fadeImage.Get();
  return image ? image->color.a : 0;
}

void VL_FadeManager::FadeIn(float time, engine::VoidEventChannel* eventFadeOver, Callback callback) {
  Fade(0, time, [eventFadeOver, callback = std::move(callback)] {
    if (eventFadeOver) eventFadeOver->Raise();
    if (callback) callback();
  });
}

// The time applies to each half, so 0.5 takes about a second in all. The callback runs while the
// image is opaque, before the second half starts.
void VL_FadeManager::FadeCompleteWithEventBetween(Callback between, float time) {
  FadeOut(time, [this, between = std::move(between), time] {
    if (between) between();
    FadeIn(time);
  });
}

void VL_FadeManager::FadeCompleteWithEventAfter(Callback after, float time) {
  FadeOut(time, [this, after = std::move(after), time] { FadeIn(time, after); });
}

void VL_FadeManager::Fade(float target, float time, Callback done) {
  // Finishing a fade may start the next half of a chain; those finish too.
  while (tween_.IsActive()) tween_.Kill(true);
  engine::Image* image = fadeImage.Get();
  // Negative times also select fadeDuration: with 0.3 set there, 0.5 stays 0.5, while 0 and -1
  // become 0.3.
  const float duration = time > 0 ? time : fadeDuration.Value();
  // With nothing to animate, the completion runs inside this call, so a chain still reaches its
  // end without an image.
  if (!image || duration <= 0) {
    if (image) image->SetAlpha(target);
    if (done) done();
    return;
  }
  // Set after the loop above, because the completions run there clear the flag.
  fading_ = true;
  engine::Handle<engine::Image> handle(image);
  tween_ = GetWorld()
               .Get<engine::TweenSystem>()
               .To([handle] { return handle ? handle->color.a : 0.0f; },
                   [handle](float a) {
                     if (handle) handle.Get()->SetAlpha(a);
                   },
                   target, duration)
               .SetEase(fadeEaseType)
               .SetLink(image)
               .OnComplete([this, done = std::move(done)] {
                 // Cleared before the completion, which may start another fade and set the flag
                 // again; the other order would report no fade during the second half of a chain.
                 fading_ = false;
                 if (done) done();
               });
}

}  // namespace Vorlund
