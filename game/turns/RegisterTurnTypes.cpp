/*
 * Registers the turn classes with the type registry, each under a name string and with its parent
 * class, plus the event kinds that carry a faction. The parent given to each call follows the C++
 * inheritance, so a new class here needs both its real base and a Reflect function of its own
 * kind.
 */
#include "engine/events/RegisterEvents.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/board/Faction.h"
#include "game/turns/AIArmy.h"
#include "game/turns/AnimationSpeed.h"
#include "game/turns/ArmyManager.h"
#include "game/turns/CollectibleManager.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/InputReadingObject.h"
#include "game/turns/ObstacleManager.h"
#include "game/turns/PlayerArmy.h"
#include "game/turns/SlowMotionCamera.h"
#include "game/turns/StartZoomCam.h"
#include "game/turns/Trajectory.h"

namespace game {

void RegisterTurnTypes(engine::TypeRegistry& registry) {
  using engine::RegisterClass;
  // The turn change names the side whose turn begins ("FactionEventChannel" and its kin).
  engine::RegisterEventKinds<Faction*>(registry, "Faction");

  RegisterClass<InputReadingObject, engine::Asset>(registry, "InputReadingObject");
  // Registered ahead of the two armies below, which name it as their parent instead of Component;
  // the turn order holds either of them through an ArmyManager handle.
  RegisterClass<ArmyManager, engine::Component>(registry, "ArmyManager");
  RegisterClass<PlayerArmy, ArmyManager>(registry, "PlayerArmy");
  RegisterClass<AIArmy, ArmyManager>(registry, "AIArmy");
  RegisterClass<ObstacleManager, engine::Component>(registry, "ObstacleManager");
  RegisterClass<CollectibleManager, engine::Component>(registry, "CollectibleManager");
  RegisterClass<CoreLoopManager, engine::Component>(registry, "CoreLoopManager");
  RegisterClass<SlowMotionCamera, engine::Component>(registry, "SlowMotionCamera");
  RegisterClass<AnimationSpeed, engine::Component>(registry, "AnimationSpeed");
  RegisterClass<StartZoomCam, engine::Component>(registry, "StartZoomCam");
  RegisterClass<Trajectory, engine::Component>(registry, "Trajectory");
}

}  // namespace game
