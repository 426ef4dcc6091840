/*
 * Finds the rectangle of coordinates that holds the playable cells, the special cells and the
 * origin, then puts a marker object at each of its corners and adds it to the camera's target
 * group. It runs once, in Start, so cells added later do not widen the frame.
 */
#include "game/board/CameraTargetsSetter.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/rig/TargetGroup.h"
#include "game/board/Chessboard.h"

namespace game {

void CameraTargetsSetter::Reflect(engine::ClassBuilder<CameraTargetsSetter>& c) {
  c.Field("chessboard", &CameraTargetsSetter::chessboard)
      .Field("ctg", &CameraTargetsSetter::ctg)
      .Field("radius", &CameraTargetsSetter::radius);
}

void CameraTargetsSetter::Start() {
  Chessboard* board = chessboard.Get();
  if (!board) return;
  // Starting from 0 keeps the origin inside the frame.
  glm::ivec2 low(0), high(0);
  // Cells from (2, 1) to (5, 4) give low (0, 0) and high (5, 4), because both corners start at the
  // origin.
  auto include = [&](const std::vector<glm::ivec2>& coords) {
    for (const glm::ivec2& c : coords) {
      low = glm::min(low, c);
      high = glm::max(high, c);
    }
  };
  include(board->CellCoords());
  include(board->SpecialCellsCoords());

  const struct {
    const char* name;
    glm::ivec2 coords;
  } corners[] = {{"sw", {low.x, low.y}}, {"se", {high.x, low.y}}, {"nw", {low.x, high.y}}, {"ne", {high.x, high.y}}};
  engine::World& world = GetWorld();
  for (const auto& corner : corners) {
    engine::Object* marker = world.CreateObject(corner.name, &GetObject());
    marker->GetTransform().SetPosition(board->GetPositionFromCoords(corner.coords));
    if (engine::TargetGroup* group = ctg.Get()) group->AddMember(marker, 1.0f, radius);
  }
}

}  // namespace game
