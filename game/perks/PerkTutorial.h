#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Object;
class RectTransform;
class Transform;
}  // namespace engine
namespace Vorlund {
class VL_TutorialManager;
}

namespace game {

class InputReadingObject;
class PerkButton;
class TargetedPerk;

// Teaches one targeted perk with a free use: the player cannot swipe until the perk is used; the
// hint first points at the perk's button, then, once the perk aims, at the enemy to tap.
class PerkTutorial : public engine::Component {
 public:
  engine::Variable<bool>* usePerks = nullptr;
  InputReadingObject* inputReading = nullptr;
  TargetedPerk* perk = nullptr;
  engine::Handle<Vorlund::VL_TutorialManager> tutorialManager;
  engine::Handle<engine::RectTransform> tutorial;
  engine::Handle<engine::Object> startPos;
  engine::Handle<engine::Object> characterPos;
  std::vector<engine::Handle<engine::Object>> toDeactivateIfNoPerks;
  engine::Handle<PerkButton> button;  // found at start

  static void Reflect(engine::ClassBuilder<PerkTutorial>& c);

  void OnLevelStart();
  void OnLaunch();
  void OnPerkStateChange(const bool& value);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool UsingPerks() const { return usePerks && usePerks->Value(); }
  void PointAtCharacter();
  bool registered_ = false;
};

}  // namespace game
