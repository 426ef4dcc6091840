#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Vorlund {

class VL_TutorialType;
class VL_UISettings;

// A looping animated hint (a hand tapping, say): plays its type's frames on its image while
// shown, optionally with the type's text, and can hide itself on the next touch.
class VL_TutorialManager : public engine::Component {
 public:
  VL_UISettings* settings = nullptr;  // when set, its tutorial options replace the five below
  VL_TutorialType* tutorialType = nullptr;
  VL_FloatReference speedMultiplier{1.0f};
  VL_BoolReference showTutorialText;
  VL_BoolReference showOnStart;
  VL_BoolReference hideOnTouch;
  engine::Handle<engine::Image> tutorialImage;
  engine::Handle<engine::Text> tutorialText;
  engine::VoidEventChannel* showTutorialRequest = nullptr;
  engine::VoidEventChannel* hideTutorialRequest = nullptr;
  float time = 0;

  static void Reflect(engine::ClassBuilder<VL_TutorialManager>& c);

  VL_TutorialType* TutorialType() const;
  float SpeedMultiplier() const;
  bool ShowTutorialText() const;
  bool ShowOnStart() const;
  bool HideOnTouch() const;

  void Show();
  void Hide();
  void Restart() { time = 0; }
  bool Showing() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace Vorlund
