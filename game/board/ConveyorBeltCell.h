#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ResponseList.h"
#include "engine/routines/Routine.h"
#include "framework/events/VL_ValueReference.h"
#include "game/board/BoardRendering.h"
#include "game/board/Cell.h"

namespace game {

// A cell that carries a piece coming to rest on it out across its exit edge and into the next
// cell. Belts laid one after another chain by themselves; a chained belt carries the piece on
// without stopping. A killable piece where the carried piece arrives is crushed; a carried
// killable piece dies when the way out is closed (no cell, or a piece that cannot be killed).
class ConveyorBeltCell : public Cell {
 public:
  // Seconds of travel per cell size of distance.
  Vorlund::VL_FloatReference conveyorMoveDuration{0.5f};
  // Blend factor per second of the carried piece's turn towards its target rotation.
  Vorlund::VL_FloatReference rotationSpeed{10.0f};
  // Travel direction of a piece entering (across the Opposite(input) edge) and leaving (across
  // the output edge).
  Direction input = Direction::N;
  Direction output = Direction::N;
  bool endIn = false;   // no belt feeds this one
  bool endOut = false;  // this belt feeds no other
  engine::ResponseList<> onCarry;  // a piece starts across this belt (its sound)
  engine::Handle<MeshFilter> filter;
  Mesh* straightMesh = nullptr;
  Mesh* leftMesh = nullptr;
  Mesh* rightMesh = nullptr;
  Mesh* startMesh = nullptr;
  Mesh* endMesh = nullptr;

  static void Reflect(engine::ClassBuilder<ConveyorBeltCell>& c);

  Direction Input() const { return input; }
  Direction Output() const { return output; }
  bool Turns() const { return input != output; }

  // Carries piece, which stands on this belt, until it comes to rest (possibly several belts
  // further) or is killed. enterCellEvent, when set, is raised with each cell entered. Run by
  // the movement behaviours, which wait for it.
  engine::Routine MoveAlong(ChessboardPiece* piece, engine::EventChannel<glm::ivec2>* enterCellEvent);

  // Picks the model for the belt's shape and turns it to the input direction.
  void SetModel();
  // A point of the belt's path: t = 0 is the middle of the entry edge, 1 the middle of the exit.
  void GetPositionAndRotation(float t, glm::vec3& position, glm::quat& rotation) const;

  // Chains to the belt created just before this one when they are neighbours.
  void OnCreate(game::Chessboard& board, Cell* previous) override;
  // The arrow of the way it carries.
  char BoardGlyph() const override { return DirectionExtensions::Arrow(output); }

  // No live occupant, or one that can be killed.
  static bool IsFreeForCarried(const Cell* cell);

 protected:
  void Start() override { SetModel(); }

 private:
  // The centre of the belt for a straight one, the inner corner for a turning one.
  glm::vec3 Pivot() const;
};

// Unclamped spherical interpolation of two vectors: the direction turns by the angle between
// them, the length moves linearly. Opposite vectors turn about the vertical axis.
glm::vec3 SlerpVectorUnclamped(const glm::vec3& from, const glm::vec3& to, float t);

}  // namespace game
