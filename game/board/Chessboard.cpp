/*
 * Builds, edits and searches a board whose squares live in parallel lists of coordinates and
 * objects. Lookups go through a lazily built index, so an edit that shifts or rewrites coordinates
 * has to invalidate it, while appending can extend it in place. AddCell and Regenerate share
 * ResolveCellPrefab and CreateNewCell to make cells; Regenerate remakes the whole board from its
 * lists, then refreshes the extremes and the border. Removal goes through DestroyObject, which
 * picks the time of destruction.
 */
#include "game/board/Chessboard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/ChessboardPiece.h"

namespace game {
namespace {

using DirectionExtensions::PrevClockwise;
using DirectionExtensions::TowardsDirection;

constexpr Direction kAllDirections[] = {Direction::N, Direction::E, Direction::S, Direction::W};

// Nearest integer, exact halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); out-of-range
// and undefined values are clamped so that bad positions cannot overflow.
int RoundHalfToEven(float v) {
  if (std::isnan(v)) return 0;
  const double d = v;
  double r = std::floor(d);
  const double frac = d - r;
  // For 2.5 the floor 2 is even and stays; for 3.5 the floor 3 is odd and becomes 4; for -2.5 the
  // floor -3 becomes -2.
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // Clamping has to come before the cast, since converting a double outside the range of int is
  // undefined. Infinities also end up at the limits here.
  r = std::clamp(r, static_cast<double>(std::numeric_limits<int>::min()),
                 static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(r);
}

// Keeps the order of the remaining elements, which Regenerate relies on for chains. Later elements
// move down one position, so index entries for them go stale.
template <class T>
void EraseAt(std::vector<T>& v, size_t index) {
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

// The four lists are bound as properties because their setters invalidate the index; a plain field
// would be written without that and leave lookups on the old coordinates.
void Chessboard::Reflect(engine::ClassBuilder<Chessboard>& c) {
  c.Field("cellSize", &Chessboard::cellSize)
      .Field("centerCellBlack", &Chessboard::centerCellBlack)
      .Field("chessboardData", &Chessboard::chessboardData)
      .Property("cellCoords", &Chessboard::CellCoords, &Chessboard::SetCellCoords)
      .Property("cells", &Chessboard::Cells, &Chessboard::SetCells)
      .Property("specialCellCoords", &Chessboard::SpecialCellsCoords, &Chessboard::SetSpecialCellCoords)
      .Property("specialCells", &Chessboard::SpecialCells, &Chessboard::SetSpecialCells)
      .Field("useBorder", &Chessboard::useBorder)
      .Field("border", &Chessboard::border)
      .Field("northMost", &Chessboard::northMost)
      .Field("eastMost", &Chessboard::eastMost)
      .Field("southMost", &Chessboard::southMost)
      .Field("westMost", &Chessboard::westMost)
      .Method("Clear", &Chessboard::Clear)
      .Method("Regenerate", &Chessboard::Regenerate)
      .Method("CreateBorder", &Chessboard::CreateBorder)
      .Method("DestroyBorder", &Chessboard::DestroyBorder)
      .Method("Translate", &Chessboard::Translate)
      .Method("CalculateExtremes", &Chessboard::CalculateExtremes)
      .Method("ChangeMaterials", &Chessboard::ChangeMaterials);
}

// --- index ----------------------------------------------------------------------------------

void Chessboard::SetCellCoords(std::vector<glm::ivec2> v) {
  cellCoords = std::move(v);
  InvalidateIndex();
}
void Chessboard::SetCells(std::vector<engine::Handle<Cell>> v) {
  cells = std::move(v);
  InvalidateIndex();
}
void Chessboard::SetSpecialCellCoords(std::vector<glm::ivec2> v) {
  specialCellCoords = std::move(v);
  InvalidateIndex();
}
void Chessboard::SetSpecialCells(std::vector<engine::Handle<engine::Object>> v) {
  specialCells = std::move(v);
  InvalidateIndex();
}

// Rebuilds both maps together, since they share one valid flag. It is const and changes only
// mutable members, so that queries can trigger it.
void Chessboard::EnsureIndex() const {
  if (indexValid_) return;
  cellIndex_.clear();
  specialIndex_.clear();
  cellIndex_.reserve(cellCoords.size());
  specialIndex_.reserve(specialCellCoords.size());
  // emplace keeps the first position of a repeated coordinate, as a linear search would.
  for (size_t i = 0; i < cellCoords.size(); ++i) cellIndex_.emplace(cellCoords[i], i);
  for (size_t i = 0; i < specialCellCoords.size(); ++i) specialIndex_.emplace(specialCellCoords[i], i);
  indexValid_ = true;
}

int Chessboard::FindCell(glm::ivec2 coords) const {
  EnsureIndex();
  auto it = cellIndex_.find(coords);
  return it == cellIndex_.end() ? -1 : static_cast<int>(it->second);
}

int Chessboard::FindSpecialCell(glm::ivec2 coords) const {
  EnsureIndex();
  auto it = specialIndex_.find(coords);
  return it == specialIndex_.end() ? -1 : static_cast<int>(it->second);
}

// --- queries --------------------------------------------------------------------------------

Cell* Chessboard::GetCell(glm::ivec2 coords) const {
  const int i = FindCell(coords);
  // The index is built from the coordinates alone, so a position can lie past the end of a shorter
  // cells list. HasCell can therefore be true where this returns null, as it can for a cell whose
  // object is gone.
  if (i < 0 || static_cast<size_t>(i) >= cells.size()) return nullptr;
  return cells[static_cast<size_t>(i)].Get();
}

bool Chessboard::GetCell(glm::ivec2 coords, Cell*& cell) const {
  cell = GetCell(coords);
  return cell != nullptr;
}

engine::Object* Chessboard::GetSpecialCell(glm::ivec2 coords) const {
  const int i = FindSpecialCell(coords);
  if (i < 0 || static_cast<size_t>(i) >= specialCells.size()) return nullptr;
  return specialCells[static_cast<size_t>(i)].Get();
}

glm::vec3 Chessboard::GetPositionFromCoords(glm::ivec2 coords) const {
  return {cellSize * static_cast<float>(coords.x), 0.0f, cellSize * static_cast<float>(coords.y)};
}

glm::ivec2 Chessboard::GetCoordsFromPosition(const glm::vec3& position) const {
  if (cellSize == 0.0f) return {0, 0};
  // With cellSize 2, x = 5 gives 2.5 and so column 2, while x = 7 gives 3.5 and so column 4.
  return {RoundHalfToEven(position.x / cellSize), RoundHalfToEven(position.z / cellSize)};
}

// The extremes themselves are inside. They are stored values that AddCell and RemoveCell do not
// refresh; CalculateExtremes or Regenerate does. A coordinate inside them may still have no cell.
bool Chessboard::IsOutOfGrid(glm::ivec2 c) const {
  return c.x < westMost || c.x > eastMost || c.y < southMost || c.y > northMost;
}

// --- building -------------------------------------------------------------------------------

bool Chessboard::IsRunning() const { return GetObject().ActiveInHierarchy(); }

// Accepts null, so callers can pass on a handle's object or a failed instantiation unchecked.
void Chessboard::DestroyObject(engine::Object* object) {
  if (!object) return;
  if (IsRunning())
    GetWorld().Destroy(object);
  else
    GetWorld().DestroyImmediate(object);
}

const engine::Template* Chessboard::ResolveCellPrefab(glm::ivec2 coords, const std::string& cellType) const {
  if (!chessboardData) {
    GetWorld().GetLog().Error("Chessboard '" + Name() + "': no chessboardData to make cells from");
    return nullptr;
  }
  const engine::Template* prefab = chessboardData->GetCellPrefab(coords, cellType, centerCellBlack);
  if (prefab && prefab->Root()) return prefab;
  // Only a type that is listed but lacks a usable template for this colour is reported here; a
  // type not in the list returns null without a message from this method.
  if (chessboardData->cellTypes.end() !=
      std::find_if(chessboardData->cellTypes.begin(), chessboardData->cellTypes.end(),
                   [&](const CellType& t) { return t.type == cellType; }))
    GetWorld().GetLog().Error("Chessboard '" + Name() + "': cell type '" + cellType + "' has no " +
                              (ChessboardData::IsBlack(coords, centerCellBlack) ? "black" : "white") +
                              " cell template");
  return nullptr;
}

// Leaves the lists and the cell's board link to the caller. When the template has no Cell, the
// object just made is destroyed again, so no stray child stays under the board.
Cell* Chessboard::CreateNewCell(glm::ivec2 coords, const std::string& cellType, const engine::Template& prefab,
                                Cell* previous) {
  engine::World& world = GetWorld();
  engine::Object* made =
      world.Instantiate(prefab, GetPositionFromCoords(coords), glm::quat(1, 0, 0, 0), &GetObject());
  Cell* cell = made ? made->GetComponent<Cell>() : nullptr;
  if (!cell) {
    world.GetLog().Error("Chessboard '" + Name() + "': the template of cell type '" + cellType + "' has no Cell");
    DestroyObject(made);
    return nullptr;
  }
  cell->SetCoords(coords);
  cell->SetType(cellType);
  // Runs before the caller calls SetChessboard and records the cell, so an override should use the
  // board passed in rather than the cell's own link or a lookup of itself.
  cell->OnCreate(*this, previous);
  return cell;
}

Cell* Chessboard::AddCell(glm::ivec2 coords, const std::string& cellType, bool overrideExisting, bool keepOccupant,
                          Cell* previous) {
  // Checked first, so that an unknown type leaves the board as it was.
  const engine::Template* prefab = ResolveCellPrefab(coords, cellType);
  if (!prefab) return nullptr;

  engine::Handle<ChessboardPiece> kept;
  // The occupant has to be read before the removal below, which takes the old cell out of the
  // lists.
  if (keepOccupant)
    if (Cell* existing = GetCell(coords)) kept = existing->Occupant();
  if (overrideExisting) {
    RemoveCell(coords, !keepOccupant);
    RemoveSpecialCell(coords);
  }
  // Reached with a cell still present only when overrideExisting is false; the existing cell then
  // stays, together with its occupant.
  if (HasCell(coords)) return nullptr;

  Cell* cell = CreateNewCell(coords, cellType, *prefab, previous);
  if (!cell) return nullptr;
  cell->SetChessboard(this);
  cellCoords.push_back(coords);
  cells.emplace_back(cell);
  // Appending moves no other entry, so a valid index needs just this one addition. An invalid one
  // is left for the next rebuild to fill.
  if (indexValid_) cellIndex_.emplace(coords, cellCoords.size() - 1);
  if (ChessboardPiece* piece = kept.Get()) cell->SetOccupant(piece);
  return cell;
}

// Falls back to a special cell when no playable cell has these coordinates. With destroyOccupant
// false the piece's object is left alive, which AddCell uses to hand it to the replacement.
void Chessboard::RemoveCell(glm::ivec2 coords, bool destroyOccupant) {
  const int found = FindCell(coords);
  if (found < 0) {
    RemoveSpecialCell(coords);
    return;
  }
  const auto i = static_cast<size_t>(found);
  if (i < cells.size()) {
    if (Cell* cell = cells[i].Get()) {
      // The occupant is read and destroyed first, because on a board that is not running the cell
      // is gone as soon as it is destroyed.
      if (ChessboardPiece* piece = cell->Occupant(); piece && destroyOccupant) DestroyObject(&piece->GetObject());
      DestroyObject(&cell->GetObject());
    }
    EraseAt(cells, i);
  }
  // Both lists lose the same position to stay parallel. Removing (1, 0) from (0, 0), (1, 0), (2,
  // 0) moves (2, 0) from position 2 to 1, hence the invalidation.
  EraseAt(cellCoords, i);
  InvalidateIndex();
}

// Overriding removes a playable cell together with its occupant, as well as an earlier special
// cell. The template is checked first, so a missing one changes nothing.
engine::Object* Chessboard::AddSpecialCell(glm::ivec2 coords, const engine::Template* prefab, bool overrideExisting) {
  if (!prefab || !prefab->Root()) {
    GetWorld().GetLog().Error("Chessboard '" + Name() + "': no template for the special cell");
    return nullptr;
  }
  if (overrideExisting) {
    if (HasCell(coords)) RemoveCell(coords, true);
    RemoveSpecialCell(coords);
  }
  if (FindSpecialCell(coords) >= 0) return nullptr;
  engine::Object* made =
      GetWorld().Instantiate(*prefab, GetPositionFromCoords(coords), glm::quat(1, 0, 0, 0), &GetObject());
  if (!made) return nullptr;
  specialCellCoords.push_back(coords);
  specialCells.emplace_back(made);
  if (indexValid_) specialIndex_.emplace(coords, specialCellCoords.size() - 1);
  return made;
}

void Chessboard::RemoveSpecialCell(glm::ivec2 coords) {
  const int found = FindSpecialCell(coords);
  if (found < 0) return;
  const auto i = static_cast<size_t>(found);
  if (i < specialCells.size()) {
    DestroyObject(specialCells[i].Get());
    EraseAt(specialCells, i);
  }
  EraseAt(specialCellCoords, i);
  InvalidateIndex();
}

// Occupants go with their cells. The extremes keep their last values.
void Chessboard::Clear() {
  for (auto& handle : cells) {
    Cell* cell = handle.Get();
    if (!cell) continue;
    if (ChessboardPiece* piece = cell->Occupant()) DestroyObject(&piece->GetObject());
    DestroyObject(&cell->GetObject());
  }
  cells.clear();
  cellCoords.clear();
  for (auto& special : specialCells) DestroyObject(special.Get());
  specialCells.clear();
  specialCellCoords.clear();
  InvalidateIndex();
  DestroyBorder();
}

void Chessboard::Regenerate() {
  engine::Log& log = GetWorld().GetLog();
  // Lists that disagree in length (broken authored data) are cut to the common part.
  if (cells.size() != cellCoords.size()) {
    log.Warning("Chessboard '" + Name() + "': cells and cellCoords differ in length; extra entries dropped");
    const size_t n = std::min(cells.size(), cellCoords.size());
    cells.resize(n);
    cellCoords.resize(n);
    InvalidateIndex();
  }
  Cell* previous = nullptr;
  // The index i advances only when a square stays in the list; after an erase the next square
  // already sits at position i.
  for (size_t i = 0; i < cells.size();) {
    Cell* old = cells[i].Get();
    if (!old) {
      // The cell's object is gone: nothing to rebuild it from.
      log.Warning("Chessboard '" + Name() + "': the cell at list position " + std::to_string(i) +
                  " no longer exists and was dropped");
      EraseAt(cells, i);
      EraseAt(cellCoords, i);
      InvalidateIndex();
      continue;
    }
    // Type, coordinates and occupant are all taken before the old cell is destroyed, which happens
    // at once on a board that is not running.
    const std::string cellType = old->Type();
    const glm::ivec2 coords = cellCoords[i];
    const engine::Template* prefab = ResolveCellPrefab(coords, cellType);
    if (!prefab) {
      ++i;  // keep the old cell rather than lose the square
      continue;
    }
    engine::Handle<ChessboardPiece> occupant = old->Occupant();
    DestroyObject(&old->GetObject());
    // Remade in list order, each after the one before it, so belt chains join up again.
    Cell* made = CreateNewCell(coords, cellType, *prefab, previous);
    previous = made;
    cells[i] = made;
    if (!made) {
      EraseAt(cells, i);
      EraseAt(cellCoords, i);
      InvalidateIndex();
      continue;
    }
    if (ChessboardPiece* piece = occupant.Get()) {
      made->SetOccupant(piece);
      // The new cell may stand elsewhere than the old one, after Translate or a changed cellSize,
      // so the piece is moved along with it.
      piece->GetTransform().SetPosition(made->Position());
    }
    made->SetChessboard(this);
    ++i;
  }
  // Special cells are only moved into place, not remade.
  for (size_t i = 0; i < specialCells.size() && i < specialCellCoords.size(); ++i)
    if (engine::Object* special = specialCells[i].Get())
      special->GetTransform().SetPosition(GetPositionFromCoords(specialCellCoords[i]));
  // Comes after the loop, because squares dropped there must count neither for the extremes nor
  // for the border.
  CalculateExtremes();
  if (useBorder)
    CreateBorder();
  else
    DestroyBorder();
}

// Shifts only the coordinates by one square; Regenerate then brings the objects to match. All
// coordinates take the same step, so distinct squares stay distinct.
void Chessboard::Translate(Direction direction) {
  for (auto& c : cellCoords) c = TowardsDirection(c, direction);
  for (auto& c : specialCellCoords) c = TowardsDirection(c, direction);
  InvalidateIndex();
  Regenerate();
}

void Chessboard::CalculateExtremes() {
  if (cellCoords.empty()) return;
  // Seeded from a real cell rather than 0, so that cells (2, 1) and (5, 4) give west 2, east 5,
  // south 1 and north 4 without pulling in the origin. An empty board keeps its old values.
  northMost = southMost = cellCoords[0].y;
  eastMost = westMost = cellCoords[0].x;
  for (const glm::ivec2& c : cellCoords) {
    northMost = std::max(northMost, c.y);
    southMost = std::min(southMost, c.y);
    eastMost = std::max(eastMost, c.x);
    westMost = std::min(westMost, c.x);
  }
}

void Chessboard::DestroyBorder() {
  if (engine::Object* old = border.Get()) DestroyObject(old);
  // Cleared at once, so Border() returns null even while a running board's old border waits for
  // the end of the frame.
  border = nullptr;
}

// The piece is placed at the square's own coordinates, not those of the empty square ahead; the
// rotation turns it to the right side. A missing template leaves a gap.
void Chessboard::PlaceBorderPiece(glm::ivec2 coords, Direction side, const engine::Template* piece) {
  if (!piece || !piece->Root()) return;
  GetWorld().Instantiate(*piece, GetPositionFromCoords(coords), DirectionExtensions::Rotation(side), border.Get());
}

// Replaces any earlier border and does not look at useBorder. Without chessboardData the border
// object is still made, but stays empty.
void Chessboard::CreateBorder() {
  DestroyBorder();
  border = GetWorld().CreateObject("Border", &GetObject());
  const ChessboardData* data = chessboardData;
  auto buildSquare = [&](glm::ivec2 c) {
    for (Direction d : kAllDirections) {
      const glm::ivec2 ahead = TowardsDirection(c, d);
      if (HasCellOfAnyType(ahead)) continue;  // no edge on this side
      const Direction p = PrevClockwise(d);
      const engine::Template* piece = nullptr;
      if (data) {
        // The corner test must come first. With cells (0, 0), (1, 0) and (0, 1), the north side of
        // (1, 0) has (0, 1) diagonally ahead and gets the inner corner, though (0, 0) beside it
        // would also pass the flat test. For (0, 0) and (1, 0) alone, that side is flat, and the
        // north side of (0, 0) gets an outer corner.
        if (HasCellOfAnyType(TowardsDirection(ahead, p)))
          piece = data->borderInCorner;
        else if (HasCellOfAnyType(TowardsDirection(c, p)))
          piece = data->borderFlat;
        else
          piece = data->borderOutCorner;
      }
      PlaceBorderPiece(c, d, piece);
    }
  };
  // Copies: instantiating never touches the lists, but the loop must not depend on that.
  const std::vector<glm::ivec2> playable = cellCoords, special = specialCellCoords;
  for (glm::ivec2 c : playable) buildSquare(c);
  for (glm::ivec2 c : special) buildSquare(c);
}

// Recolours existing objects without rebuilding them. Cells without a renderer are skipped, and
// special cells are not touched.
void Chessboard::ChangeMaterials(Material* whiteCellMaterial, Material* blackCellMaterial, Material* borderMaterial) {
  for (size_t i = 0; i < cells.size(); ++i) {
    Cell* cell = cells[i].Get();
    if (!cell || !cell->CellRenderer()) continue;
    const glm::ivec2 coords = i < cellCoords.size() ? cellCoords[i] : cell->Coords();
    cell->SetMaterial(ChessboardData::IsBlack(coords, centerCellBlack) ? blackCellMaterial : whiteCellMaterial);
  }
  engine::Object* b = border.Get();
  if (!b) return;
  // Each border piece is a direct child of the border object, and only the one renderer found in
  // it gets the material.
  for (size_t i = 0; i < b->ChildCount(); ++i)
    if (Renderer* r = b->Child(i)->GetComponentInChildren<Renderer>()) r->SetSharedMaterial(borderMaterial);
}

}  // namespace game
