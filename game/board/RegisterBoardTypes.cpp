/*
 * Enters the board's classes into the type registry, each with its base class and a registered
 * name. Components, assets and classes derived from other board classes go through the same call.
 * Cell comes before ConveyorBeltCell, and ChessboardPiece before the piece classes built on it, so
 * a base is registered ahead of what derives from it.
 */
#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/board/BoardRendering.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/board/CameraTargetsSetter.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/ChessboardData.h"
#include "game/board/ChessboardMaterialChanger.h"
#include "game/board/ChessboardPiece.h"
#include "game/board/CollectiblePiece.h"
#include "game/board/ConveyorBeltCell.h"
#include "game/board/ConveyorShaderTime.h"
#include "game/board/EnvironmentSetter.h"
#include "game/board/Faction.h"
#include "game/board/PiecePlacer.h"
#include "game/board/PiecesData.h"

namespace game {

// The names are string literals, separate from the C++ identifiers: renaming a class leaves its
// registered name as it was until the string is changed too.
void RegisterBoardTypes(engine::TypeRegistry& registry) {
  using engine::RegisterClass;
  // Stand-ins for the engine's render components (see BoardRendering.h).

  RegisterClass<ChessboardData, engine::Asset>(registry, "ChessboardData");
  RegisterClass<Chessboard, engine::Component>(registry, "Chessboard");
  RegisterClass<Cell, engine::Component>(registry, "Cell");
  // Gives Cell as the base rather than engine::Component, so the registry is told of the direct
  // parent.
  RegisterClass<ConveyorBeltCell, Cell>(registry, "ConveyorBeltCell");
  RegisterClass<ConveyorShaderTime, engine::Component>(registry, "ConveyorShaderTime");

  RegisterClass<ChessboardPiece, engine::Component>(registry, "ChessboardPiece");
  RegisterClass<BulletHandlerPiece, ChessboardPiece>(registry, "BulletHandlerPiece");
  RegisterClass<CollectiblePiece, ChessboardPiece>(registry, "CollectiblePiece");
  // Faction and PiecesData derive from engine::Asset, unlike the components around them, so the
  // base argument differs here.
  RegisterClass<Faction, engine::Asset>(registry, "Faction");
  RegisterClass<PiecesData, engine::Asset>(registry, "PiecesData");
  RegisterClass<PiecePlacer, engine::Component>(registry, "PiecePlacer");

  RegisterClass<CameraTargetsSetter, engine::Component>(registry, "CameraTargetsSetter");
  RegisterClass<ChessboardMaterialChanger, engine::Component>(registry, "ChessboardMaterialChanger");
  RegisterClass<EnvironmentSetter, engine::Component>(registry, "EnvironmentSetter");
}

}  // namespace game
