#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {

// Reveals an object for good once the player has reached a level.
class UnlockAtLevel : public engine::Component {
 public:
  int level = 0;
  engine::Handle<engine::Object> obj;
  engine::Variable<int>* currentLevelIndex = nullptr;
  engine::VoidEventChannel* onLevelLoaded = nullptr;

  static void Reflect(engine::ClassBuilder<UnlockAtLevel>& c);

  void Check();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
