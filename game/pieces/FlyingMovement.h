#pragma once
#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ResponseList.h"
#include "framework/events/VL_ValueReference.h"
#include "game/pieces/MovementBehavior.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class BulletHandlerPiece;

// Flying: the soldier takes off and flies cell by cell in the move direction over holes,
// turned by the sides of bouncing walls and over sunken up-down walls, until something stops
// it. It kills the first killable piece it flies into and lands on that cell; it is stopped in
// front of the board's edge, a shielded soldier (which takes a harmless hit) and any other
// obstacle, and dies when it comes down over a hole. The model turns toward the flight, the
// soldier's facing does not.
class FlyingMovement : public MovementBehavior {
 public:
  // Seconds to rise and to land; 0 or less: no rise and no landing phase.
  Vorlund::VL_FloatReference takeOffTime{0.5f};
  Vorlund::VL_FloatReference height{0.25f};  // flight height, world units
  engine::ResponseList<> onTakeOff;
  engine::ResponseList<> onLanding;
  engine::EventChannel<glm::vec3>* onBumpEvent = nullptr;  // a wall turned the flyer, at the wall
  engine::Handle<engine::ParticleSystem> hitFx;            // played on a kill; may be missing

  static void Reflect(engine::ClassBuilder<FlyingMovement>& c);

  engine::Routine PlayBehavior(Direction input, SoldierPiece* piece) override;

  // The next stop of a flight from coords: the first free cell, soldier or wooden box on the
  // way, seen through the bouncing walls passed (the first of them when there was one), or the
  // cell at coords when the way is closed (null over a hole). With hitInvulnerable a shielded
  // soldier that closes the way takes a harmless hit.
  game::Cell* GetNextCell(SoldierPiece* piece, glm::ivec2 coords, Direction move, bool hitInvulnerable);
  game::Cell* GetDestination(SoldierPiece* piece, game::Cell* startCell, Direction move,
                             bool ignoreOtherPieces) override;
  // Where a flight from startCell ends; untilBouncingWall ends it at the first bouncing wall.
  game::Cell* GetDestination(SoldierPiece* piece, game::Cell* startCell, Direction move, bool untilBouncingWall,
                             bool ignoreOtherPieces);
  bool CanMove(SoldierPiece* piece, Direction direction) override;

 private:
  struct Flight;
  engine::Routine Fly(Direction input, SoldierPiece* piece);
  // The steps of a flight.
  engine::Routine TakeOff(Flight& flight);
  engine::Routine FlyOverCells(Flight& flight);
  engine::Routine FlyIntoCell(Flight& flight);
  // A bouncing wall's mirror turns the flight (or, turned meanwhile, ends it in front).
  void Bounce(Flight& flight, BulletHandlerPiece* wall);
  // Three quarters into a cell the flyer crushes the killable piece on it and ends there.
  void Strike(Flight& flight, game::Cell& cell);
  // Where the flight comes down; null when nowhere can hold the flyer.
  game::Cell* LandingCell(const Flight& flight) const;
  engine::Routine Land(Flight& flight, game::Cell& landing);
};

}  // namespace game
