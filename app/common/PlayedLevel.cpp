/*
 * Finds the level standing in the loaded scenes and tells whether it is ready for a swipe. The
 * parts are raw pointers, good only while the level stands, so code that keeps them across frames
 * should look them up again or hold handles.
 */
#include "app/common/PlayedLevel.h"

#include "engine/core/FindInScenes.h"
#include "framework/levels/VL_LevelManager.h"
#include "game/board/Chessboard.h"
#include "game/hud/Tutorial.h"
#include "game/turns/CoreLoopManager.h"
#include "game/perks/PerkTargetPointerReader.h"
#include "game/turns/PlayerArmy.h"

namespace app {

bool PlayedLevel::WaitsForSwipe() const {
  if (tutorial && tutorial->Blocking() && !tutorial->Teaching()) return false;
  // A perk waiting for its target takes taps, not swipes.
  if (army)
    if (auto* reader = engine::FindInLoadedScenes<game::PerkTargetPointerReader>(army->GetWorld());
        reader && reader->IsActiveAndEnabled() && !reader->Selected())
      return false;
  return loop && loop->Playing() && army && army->WaitingForMove();
}

bool FindPlayedLevel(engine::World& world, PlayedLevel& out) {
  auto* manager = engine::FindInLoadedScenes<Vorlund::VL_LevelManager>(world);
  engine::Object* object = manager && !manager->IsLoading() ? manager->currentLevel.Get() : nullptr;
  if (!object) return false;
  PlayedLevel found;
  found.root = object;
  found.number = manager->CurrentLevelIndex();
  found.loop = object->GetComponentInChildren<game::CoreLoopManager>();
  found.army = object->GetComponentInChildren<game::PlayerArmy>();
  found.board = object->GetComponentInChildren<game::Chessboard>();
  found.tutorial = object->GetComponentInChildren<game::Tutorial>();
  // The tutorial may be missing, but a level without the other three parts is not playable. The
  // caller's out is written only on success, so a failed call leaves it as it was.
  if (!found.loop || !found.army || !found.board) return false;
  out = found;
  return true;
}

}  // namespace app
