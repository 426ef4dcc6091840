#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

class ActiveObstaclePiece;
class BulletHandlerPiece;

// The obstacles of a level: every one of them (read by the level save) and those that act on
// the obstacles' turn, which comes after the armies' in every cycle.
class ObstacleManager : public engine::Component {
 public:
  std::vector<engine::Handle<BulletHandlerPiece>> pieces;
  std::vector<engine::Handle<ActiveObstaclePiece>> activePieces;

  static void Reflect(engine::ClassBuilder<ObstacleManager>& c);

  // Every active obstacle plays its behaviour at once; ends when all have completed.
  engine::Routine DoTurn(int turn);

 protected:
  void OnEnable() override;
};

}  // namespace game
