#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Image;
}

namespace Vorlund {

// Fades a full-screen image over the view around level changes: fading out covers the view
// (opacity 1), fading in uncovers it (opacity 0). A fade asked while another runs finishes the
// running one first, so every completion is called exactly once.
class VL_FadeManager : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Handle<engine::Image> fadeImage;
  bool startFaded = false;
  glm::vec4 color{0, 0, 0, 1};
  VL_FloatReference fadeDuration{0.3f};
  engine::Ease fadeEaseType = engine::Ease::Linear;
  engine::EventChannel<float>* requestFadeOutEvent = nullptr;
  engine::EventChannel<float>* requestFadeInEvent = nullptr;

  static void Reflect(engine::ClassBuilder<VL_FadeManager>& c);

  void FadeOut() { Fade(1, 0, nullptr); }
  void FadeOut(float time) { Fade(1, time, nullptr); }
  void FadeOut(engine::VoidEventChannel* eventFadeOver) { Fade(1, 0, Raiser(eventFadeOver)); }
  void FadeOut(Callback callback) { Fade(1, 0, std::move(callback)); }
  void FadeOut(float time, Callback callback) { Fade(1, time, std::move(callback)); }
  void FadeIn() { Fade(0, 0, nullptr); }
  void FadeIn(float time) { Fade(0, time, nullptr); }
  void FadeIn(engine::VoidEventChannel* eventFadeOver) { Fade(0, 0, Raiser(eventFadeOver)); }
  void FadeIn(Callback callback) { Fade(0, 0, std::move(callback)); }
  void FadeIn(float time, Callback callback) { Fade(0, time, std::move(callback)); }
  // Raises the channel, then calls the callback.
  void FadeIn(float time, engine::VoidEventChannel* eventFadeOver, Callback callback);

  void FadeComplete() { FadeComplete(0); }
  void FadeComplete(float time) { FadeCompleteWithEventAfter(Callback(), time); }
  void FadeCompleteWithEventBetween(engine::VoidEventChannel* between, float time = 0) {
    FadeCompleteWithEventBetween(Raiser(between), time);
  }
  void FadeCompleteWithEventBetween(Callback between, float time = 0);
  void FadeCompleteWithEventAfter(engine::VoidEventChannel* after, float time = 0) {
    FadeCompleteWithEventAfter(Raiser(after), time);
  }
  void FadeCompleteWithEventAfter(Callback after, float time = 0);

  // The image's current opacity.
  float Opacity() const;
  bool Fading() const { return fading_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static Callback Raiser(engine::VoidEventChannel* channel);
  // A time of 0 means fadeDuration.
  void Fade(float target, float time, Callback done);
  void OnFadeOutRequest(const float& time) { FadeOut(time); }
  void OnFadeInRequest(const float& time) { FadeIn(time); }
  void BindedFadeOut() { FadeOut(); }
  void BindedFadeIn() { FadeIn(); }
  void BindedFadeComplete() { FadeComplete(); }

  engine::TweenHandle tween_;
  bool fading_ = false;
};

}  // namespace Vorlund
