/*
 * Builds a level template from a parsed description by copying the level frame and working on the
 * copy. Builder carries one build: it finds the frame's managers, lays the cells and belts, places
 * the pieces and then fills in what the managers need. The steps share the pointers into the
 * copied hierarchy and one list of errors. After the frame is found, a failing step records its
 * error and the later steps still run, so one build can report many mistakes. The template is
 * handed over only if the list is empty at the end.
 */
#include "game/levels/LevelBuilder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Clone.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/Variable.h"
#include "game/board/Chessboard.h"
#include "game/board/ChessboardData.h"
#include "game/board/CollectiblePiece.h"
#include "game/board/ConveyorBeltCell.h"
#include "game/board/Faction.h"
#include "game/board/PiecePlacer.h"
#include "game/board/PiecesData.h"
#include "game/hud/Tutorial.h"
#include "game/levels/KVRLevelData.h"
#include "game/levels/KVRLevelSaveManager.h"
#include "game/perks/PerkTutorial.h"
#include "framework/themes/VL_ThemeData.h"
#include "game/pieces/ActiveObstaclePiece.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/SoldierSheetData.h"
#include "game/turns/AIArmy.h"
#include "game/turns/CollectibleManager.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/ObstacleManager.h"
#include "game/turns/PlayerArmy.h"

namespace game {
namespace {

using DirectionExtensions::CoordVector;
using DirectionExtensions::Opposite;

// What a legend kind turned out to be, found once per kind.
struct KindInfo {
  // Stays false when the kind had an error; its pieces are then skipped without a further message.
  bool ok = false;
  bool collectible = false;
  bool soldier = false;
  bool rail = false;
  int index = -1;  // in the placer's table, or the collectible manager's for pickups
};

template <class T>
std::vector<T*> ComponentsBelow(const engine::Object& root) {
  std::vector<T*> out;
  root.GetComponentsInChildren(out, true);
  return out;
}

// Compares pointers, so a match needs the very template object the table lists, not one with equal
// contents. Gives -1 for a missing table as well as for a missing piece.
int IndexIn(const PiecesData* table, const engine::Template* piece) {
  if (!table) return -1;
  auto it = std::find(table->pieces.begin(), table->pieces.end(), piece);
  return it == table->pieces.end() ? -1 : static_cast<int>(it - table->pieces.begin());
}

// One build of one level. It keeps references to the caller's world, description, name and result,
// so it must not outlive them.
class Builder {
 public:
  Builder(engine::World& world, const LevelDescription& level, const std::string& name, LevelBuildResult& result)
      : world_(world), level_(level), name_(name), result_(result) {}

  // The order matters: pieces need the cells to stand on, and FillManagers looks for the first
  // enemy in armies that PlacePieces has filled. When errors were found, root_ stays here and the
  // half-built copy is destroyed with the Builder.
  void Run() {
    if (!FindFrame()) return;
    LayCells();
    LayBelts();
    LaySpecialCells();
    board_->CalculateExtremes();
    if (board_->useBorder) board_->CreateBorder();
    PlacePieces();
    FillManagers();
    if (!result_.errors.empty()) return;
    result_.level = std::make_unique<engine::Template>();
    result_.level->SetRoot(std::move(root_));
  }

 private:
  void Error(int line, int row, int column, const std::string& message) {
    std::string where = level_.file;
    if (line > 0) where += ": line " + std::to_string(line);
    if (row > 0) where += std::string(line > 0 ? ", " : ": ") + "row " + std::to_string(row) + ", column " + std::to_string(column);
    result_.errors.push_back(where + ": " + message);
  }
  // For mistakes that lie in the frame and not in the level: the message names the frame's file,
  // "content/templates/levels/frame.json".
  void FrameError(const std::string& message) {
    result_.errors.push_back(std::string("content/") + LevelBuilder::framePath + ".json: " + message);
  }

  bool FindFrame() {
    auto* frame = world_.Assets().Load<engine::Template>(LevelBuilder::framePath);
    if (!frame || !frame->Root()) {
      Error(0, 0, 0, std::string("no level frame '") + LevelBuilder::framePath + "' to build on");
      return false;
    }
    // The loaded frame serves every level, so all changes go to this copy.
    root_ = engine::CloneHierarchy(world_, *frame->Root());
    if (!root_) {
      Error(0, 0, 0, "the level frame could not be copied");
      return false;
    }
    root_->SetName("Level " + name_);
    board_ = root_->GetComponentInChildren<Chessboard>(true);
    placer_ = root_->GetComponentInChildren<PiecePlacer>(true);
    collectibles_ = root_->GetComponentInChildren<CollectibleManager>(true);
    loop_ = root_->GetComponentInChildren<CoreLoopManager>(true);
    obstacles_ = root_->GetComponentInChildren<ObstacleManager>(true);
    data_ = root_->GetComponentInChildren<KVRLevelData>(true);
    save_ = root_->GetComponentInChildren<KVRLevelSaveManager>(true);
    players_ = ComponentsBelow<PlayerArmy>(*root_);
    enemies_ = ComponentsBelow<AIArmy>(*root_);
    // Passes the test result on, so that each required part can be checked and reported in one
    // line.
    auto need = [&](const void* part, const char* what) {
      if (!part) FrameError(std::string("the level frame has no ") + what);
      return part != nullptr;
    };
    // need() stands before "&& ok" in the lines that follow, so it runs even after a failure and
    // all missing parts are reported at once. With the operands swapped, the first missing part
    // would hide the rest.
    bool ok = need(board_, "Chessboard");
    ok = need(placer_, "PiecePlacer") && ok;
    ok = need(collectibles_, "CollectibleManager") && ok;
    ok = need(loop_, "CoreLoopManager") && ok;
    ok = need(obstacles_, "ObstacleManager") && ok;
    ok = need(data_, "KVRLevelData") && ok;
    ok = need(save_, "KVRLevelSaveManager") && ok;
    // Checked only while ok holds, since board_ may be null otherwise.
    if (ok && !board_->chessboardData) ok = need(nullptr, "ChessboardData on its Chessboard");
    if (!ok) return false;
    // Wiring that the frame already has is kept; only empty references are filled. FillManagers
    // follows the same rule for the turn order, the armies and the managers.
    if (!placer_->chessboard) placer_->chessboard = board_;
    if (!collectibles_->chessboard) collectibles_->chessboard = board_;
    return true;
  }

  // Reads chessboardData without a test, which holds because FindFrame refuses a frame without it.
  bool HasCellType(const char* type) const {
    const auto& types = board_->chessboardData->cellTypes;
    return std::any_of(types.begin(), types.end(), [&](const CellType& t) { return t.type == type; });
  }

  void LayCells() {
    bool checked = false;
    for (const LevelCell& cell : level_.cells) {
      if (cell.kind != LevelCell::Kind::Cell) continue;
      // The cell type is looked up once, at the first plain cell. A board made of belts alone
      // therefore needs no such type, and a missing type gives one error instead of one per cell.
      if (!checked) {
        checked = true;
        if (!HasCellType(LevelBuilder::cellType)) {
          FrameError(std::string("the board's ChessboardData has no cell type '") + LevelBuilder::cellType + "'");
          return;
        }
      }
      if (!board_->AddCell(cell.coords, LevelBuilder::cellType, false, false))
        Error(cell.line, cell.row, cell.column, "the cell could not be made");
    }
  }

  void LaySpecialCells() {
    for (const LevelCell& cell : level_.cells) {
      if (cell.kind != LevelCell::Kind::Special) continue;
      const auto& specials = board_->chessboardData->specialCells;
      // Looked at only when the level has a special cell. Every special cell uses the first
      // template of the list, and a missing template ends the step with a single error.
      if (specials.empty() || !specials.front()) {
        FrameError("the board's ChessboardData has no special cell template");
        return;
      }
      if (!board_->AddSpecialCell(cell.coords, specials.front(), false))
        Error(cell.line, cell.row, cell.column, "the special cell could not be made");
    }
  }

  // Belts that point into each other form a chain, laid from its start so that each belt chains
  // to the one laid before it. A belt fed by two chains is the meeting point: the chain laid
  // later ends on it. A chain's last belt leaves the way its own arrow points.
  void LayBelts() {
    std::vector<const LevelCell*> belts;
    std::unordered_map<glm::ivec2, const LevelCell*, CoordsHash> byCoords;
    for (const LevelCell& cell : level_.cells)
      if (cell.kind == LevelCell::Kind::Belt) {
        belts.push_back(&cell);
        byCoords.emplace(cell.coords, &cell);
      }
    if (belts.empty()) return;
    if (!HasCellType(LevelBuilder::beltType)) {
      FrameError(std::string("the board's ChessboardData has no cell type '") + LevelBuilder::beltType + "'");
      return;
    }
    // The belt on the square this one's arrow points at, or null where that square holds no belt
    // and the chain ends.
    auto next = [&](const LevelCell* belt) -> const LevelCell* {
      auto it = byCoords.find(belt->coords + CoordVector(belt->belt));
      return it == byCoords.end() ? nullptr : it->second;
    };
    // Belts that another belt points into. Those not in the set are where chains start: with A to
    // B to C, and D also to C, the set is B and C, and the starts are A and D. A's chain lays A, B
    // and C; D's chain lays D and stops at C.
    std::unordered_set<const LevelCell*> fed;
    for (const LevelCell* belt : belts)
      if (const LevelCell* n = next(belt)) fed.insert(n);

    std::unordered_set<const LevelCell*> laid;
    for (const LevelCell* start : belts)
      if (!fed.count(start)) LayChain(start, next, laid);
    // Whatever is left is fed all round: a chain that runs in a circle.
    for (const LevelCell* belt : belts) {
      if (laid.count(belt)) continue;
      Error(belt->line, belt->row, belt->column, "the belt chain loops back on itself");
      // Marks the whole circle as laid, so it is reported once and not once per belt.
      for (const LevelCell* b = belt; b && !laid.count(b); b = next(b)) laid.insert(b);
    }
  }

  template <class Next>
  void LayChain(const LevelCell* start, const Next& next, std::unordered_set<const LevelCell*>& laid) {
    std::unordered_set<const LevelCell*> chain;
    const LevelCell* last = nullptr;
    ConveyorBeltCell* lastBelt = nullptr;
    for (const LevelCell* belt = start; belt; belt = next(belt)) {
      // Must be tested before laid, because a belt of this chain is in both sets. Meeting a belt
      // of the own chain is a loop and an error; meeting one that is only in laid is the allowed
      // meeting of two chains. In the other order a loop would pass for a meeting.
      if (chain.count(belt)) {
        Error(belt->line, belt->row, belt->column, "the belt chain loops back on itself");
        return;
      }
      if (laid.count(belt)) break;  // runs into a chain laid before: it ends here
      chain.insert(belt);
      laid.insert(belt);
      // lastBelt is null for the first belt and afterwards the belt just laid, which is why a
      // chain has to be laid from its start.
      Cell* made = board_->AddCell(belt->coords, LevelBuilder::beltType, false, false, lastBelt);
      auto* conveyor = dynamic_cast<ConveyorBeltCell*>(made);
      if (!conveyor) {
        Error(belt->line, belt->row, belt->column,
              made ? std::string("cell type '") + LevelBuilder::beltType + "' makes no conveyor belt"
                   : "the belt could not be made");
        return;
      }
      // The first belt has none before it to take a direction from, so it runs straight along its
      // own arrow.
      if (belt == start) conveyor->input = conveyor->output = belt->belt;
      last = belt;
      lastBelt = conveyor;
    }
    if (!lastBelt) return;
    const Direction arrow = last->belt;
    // input is a direction of travel, as the first belt shows, so an arrow opposite to it would
    // send the load straight back. With input east and an arrow west, output keeps the value it
    // had.
    if (arrow != Opposite(lastBelt->input)) lastBelt->output = arrow;
    // Comes after the last change to output, so that the model is set with the final directions.
    lastBelt->SetModel();
  }

  // k is the kind's place in the legend. Failures are remembered as well, so a bad kind is
  // reported once however many pieces use it. A legend entry that no piece uses is not looked up
  // here at all.
  KindInfo Resolve(size_t k) {
    if (auto it = kinds_.find(k); it != kinds_.end()) return it->second;
    const LevelPieceKind& kind = level_.kinds[k];
    KindInfo info;
    const std::string path = LevelBuilder::piecesFolder + kind.kind;
    std::string error;
    auto* piece = dynamic_cast<engine::Template*>(world_.Assets().Load(path, &error));
    engine::Object* root = piece ? piece->Root() : nullptr;
    if (!root) {
      Error(kind.line, 0, 0, "unknown piece kind '" + kind.kind + "' (no template " + path + ")");
    } else if (!root->GetComponent<ChessboardPiece>()) {
      Error(kind.line, 0, 0, "'" + kind.kind + "' is not a piece template (" + path + " has no ChessboardPiece)");
    } else {
      // Pickups and other pieces are placed by different managers, each with its own table, so
      // this decides which table the index below belongs to.
      info.collectible = root->GetComponent<CollectiblePiece>() != nullptr;
      const ChessboardPiece* prototype = root->GetComponent<ChessboardPiece>();
      info.soldier = prototype->TakesSoldierOptions();
      info.rail = prototype->TakesPath();
      const PiecesData* table = info.collectible ? collectibles_->piecesData : placer_->piecesData;
      info.index = IndexIn(table, piece);
      // One test after another, so a kind gets at most one of these messages. ok is set only when
      // the piece is in its table and has no moves, health, general mark or path that its type
      // does not take.
      if (info.index < 0)
        Error(kind.line, 0, 0,
              "'" + kind.kind + "' is not in the level frame's table of pieces" + (table ? " " + table->Path() : ""));
      else if (!info.soldier && (!kind.moves.empty() || kind.health > 0 || kind.general))
        Error(kind.line, 0, 0, "moves, health and general are for soldiers; '" + kind.kind + "' is none");
      else if (!info.rail && !kind.path.empty())
        Error(kind.line, 0, 0, "path is for rail walls; '" + kind.kind + "' is none");
      else
        info.ok = true;
    }
    kinds_.emplace(k, info);
    return info;
  }

  // Made when the first soldier asks for it and then shared by all soldiers of the level; a level
  // without soldiers creates none.
  engine::Variable<bool>* GeneralsVariable() {
    if (generals_) return generals_;
    // One per level template, so that a level played with generals says so to its own soldiers.
    std::string path = "levels/" + name_ + "/useGenerals";
    // Looks for a free path: if "levels/1-03/useGenerals" is taken, as after an earlier build of
    // the same level, it tries "levels/1-03/useGenerals2", then 3 and so on.
    for (int n = 2; world_.Assets().Has(path); ++n) path = "levels/" + name_ + "/useGenerals" + std::to_string(n);
    const bool on = level_.generals;
    generals_ = world_.Assets().Create<engine::Variable<bool>>(path, [on](engine::Variable<bool>& v) { v.value = on; });
    return generals_;
  }

  void PlacePieces() {
    for (const LevelPiece& placed : level_.pieces) {
      const KindInfo info = Resolve(placed.kind);
      // Resolve has already recorded why.
      if (!info.ok) continue;
      const LevelPieceKind& kind = level_.kinds[placed.kind];
      const Direction facing = kind.facing;
      if (info.collectible) {
        if (!collectibles_->Place(placed.coords, facing, info.index))
          Error(placed.line, placed.row, placed.column, "'" + kind.kind + "' could not be placed");
        continue;
      }
      ChessboardPiece* piece = placer_->PlaceOnChessboard(placed.coords, facing, info.index);
      if (!piece) {
        Error(placed.line, placed.row, placed.column, "'" + kind.kind + "' could not be placed");
        continue;
      }
      ChessboardPiece::LevelOptions options;
      if (info.soldier) {
        options.moves = kind.moves;
        options.pingPong = kind.pingPong;
        options.health = kind.health;
        options.general = kind.general;
        options.useGenerals = GeneralsVariable();
      }
      // Soldiers always get their options, even if the legend gives none, since useGenerals has to
      // reach them. A rail wall gets its path only if CheckRail accepts it, and other pieces are
      // left as the placer made them.
      bool apply = info.soldier;
      if (info.rail && CheckRail(kind, placed)) {
        options.path = kind.path;
        apply = true;
      }
      if (apply) piece->ApplyLevelOptions(options);
      // Soldiers join their faction's army; the other bullet handlers are the obstacles'.
      if (auto* soldier = dynamic_cast<SoldierPiece*>(piece)) {
        Enlist(*soldier, placed);
      } else if (auto* obstacle = dynamic_cast<BulletHandlerPiece*>(piece)) {
        obstacles_->pieces.emplace_back(obstacle);
        // Active obstacles are in both lists: activePieces holds a part of pieces.
        if (auto* active = dynamic_cast<ActiveObstaclePiece*>(obstacle)) obstacles_->activePieces.emplace_back(active);
      }
    }
  }

  // The rail runs from the wall's cell over existing cells; the wall faces along its first step.
  bool CheckRail(const LevelPieceKind& kind, const LevelPiece& placed) {
    if (kind.path.empty()) {
      Error(kind.line, 0, 0, "a rail wall needs a path, like path=E,E");
      return false;
    }
    // Does not end the check, so a path that also leaves the board is reported in the same build.
    // The recorded error is enough to fail the level.
    if (kind.path.front() != kind.facing)
      Error(kind.line, 0, 0, "a rail wall faces along the first step of its path");
    // The wall's own cell is not tested, since the parser admits pieces on playable cells only. A
    // wall at (2, 1) with two steps east has (3, 1) and (4, 1) tested; belts count as board, holes
    // and special cells do not.
    glm::ivec2 at = placed.coords;
    for (Direction step : kind.path) {
      at = DirectionExtensions::TowardsDirection(at, step);
      const LevelCell* cell = level_.CellAt(at);
      if (!cell || cell->kind == LevelCell::Kind::Special) {
        Error(placed.line, placed.row, placed.column, "the rail leaves the board at (" + std::to_string(at.x) + ", " +
                                                          std::to_string(at.y) + ")");
        return false;
      }
    }
    return true;
  }

  // A soldier joins the army of its faction.
  void Enlist(SoldierPiece& soldier, const LevelPiece& placed) {
    const Faction* faction = soldier.Faction();
    // The first army with the same Faction object takes the soldier, player armies before enemy
    // ones. Testing faction for null keeps a soldier without one from joining an army that has
    // none either.
    for (ArmyManager* army : Armies())
      if (faction && army->faction == faction) {
        army->pieces.emplace_back(&soldier);
        return;
      }
    const LevelPieceKind& kind = level_.kinds[placed.kind];
    Error(placed.line, placed.row, placed.column,
          faction ? "no army of the level frame fights for faction '" + faction->Path() + "' of '" + kind.kind + "'"
                  : "the soldier '" + kind.kind + "' has no faction");
  }

  // The frame's swipe tutorial stays off unless the level teaches a swipe.
  void SetUpTutorial() {
    Tutorial* tutorial = root_->GetComponentInChildren<Tutorial>(true);
    // A frame without a Tutorial is an error only for a level that asks for one.
    if (!level_.tutorial) return;
    if (!tutorial) {
      FrameError("the level frame has no Tutorial for the level's 'tutorial:'");
      return;
    }
    tutorial->direction = *level_.tutorial;
    tutorial->GetObject().SetActive(true);
  }

  // The frame's perk tutorial stays off unless the level asks for it; its hint points at the
  // first enemy.
  void SetUpPerkTutorial() {
    PerkTutorial* tutorial = root_->GetComponentInChildren<PerkTutorial>(true);
    if (!level_.perkTutorial) return;
    if (!tutorial) {
      FrameError("the level frame has no PerkTutorial for the level's 'perkTutorial:'");
      return;
    }
    // Pieces are enlisted row by row from the north and from left to right, so the first enemy is
    // the first one read that way within the first enemy army that has any. Once characterPos is
    // set it is kept, including one that came with the frame.
    for (AIArmy* army : enemies_)
      for (auto& soldier : army->pieces)
        if (soldier && !tutorial->characterPos) tutorial->characterPos = &soldier.Get()->GetObject();
    tutorial->GetObject().SetActive(true);
  }

  // The player's armies come first. This becomes the order of turns when the frame sets none.
  std::vector<ArmyManager*> Armies() const {
    std::vector<ArmyManager*> armies(players_.begin(), players_.end());
    armies.insert(armies.end(), enemies_.begin(), enemies_.end());
    return armies;
  }

  void FillManagers() {
    loop_->targetMoves = level_.targetMoves;
    if (loop_->turnOrder.empty())
      for (ArmyManager* army : Armies()) loop_->turnOrder.emplace_back(army);
    if (!loop_->obstacleTurn) loop_->obstacleTurn = obstacles_;

    data_->hardLevel = level_.hard;
    data_->levelTitle = level_.title;
    SetUpTutorial();
    SetUpPerkTutorial();
    if (!data_->clm) data_->clm = loop_;
    if (!level_.sheet.empty()) {
      std::string error;
      // The cast gives null both for a missing asset and for one of another type, so one message
      // covers the two. The sheet is named by its full path, while a theme is named by its path
      // below "themes/".
      auto* sheet = dynamic_cast<SoldierSheetData*>(world_.Assets().Load(level_.sheet, &error));
      if (!sheet)
        Error(level_.sheetLine, 0, 0, "sheet '" + level_.sheet + "' is not a soldier sheet");
      else
        data_->sheetData = sheet;
    }

    if (!level_.theme.empty()) {
      std::string error;
      auto* theme = dynamic_cast<Vorlund::VL_ThemeData*>(world_.Assets().Load("themes/" + level_.theme, &error));
      if (!theme)
        Error(level_.themeLine, 0, 0, "theme '" + level_.theme + "' is not a theme (no themes/" + level_.theme + ")");
      else
        data_->themeOverride = theme;
    }

    // This name is part of the store key: for level "1-03" the record lies under "LevelSaves_Level
    // 1-03". Renaming a level therefore parts it from its saved record.
    save_->GetObject().SetName("Level " + name_);
    if (save_->enemyArmies.empty())
      for (AIArmy* army : enemies_) save_->enemyArmies.emplace_back(army);
    if (!save_->obstacleManager) save_->obstacleManager = obstacles_;
    if (!save_->collectibleManager) save_->collectibleManager = collectibles_;
  }

  engine::World& world_;
  const LevelDescription& level_;
  const std::string& name_;
  LevelBuildResult& result_;
  // Owns the copied hierarchy until Run moves it into the template. The plain pointers below point
  // into it and own nothing.
  std::unique_ptr<engine::Object> root_;
  Chessboard* board_ = nullptr;
  PiecePlacer* placer_ = nullptr;
  CollectibleManager* collectibles_ = nullptr;
  CoreLoopManager* loop_ = nullptr;
  ObstacleManager* obstacles_ = nullptr;
  KVRLevelData* data_ = nullptr;
  KVRLevelSaveManager* save_ = nullptr;
  std::vector<PlayerArmy*> players_;
  std::vector<AIArmy*> enemies_;
  // Keyed by the index into level_.kinds, the same number that LevelPiece::kind holds.
  std::unordered_map<size_t, KindInfo> kinds_;
  engine::Variable<bool>* generals_ = nullptr;
};

}  // namespace

// On failure result.level stays null and errors says why; result has to be declared before the
// Builder, which writes into it.
LevelBuildResult LevelBuilder::Build(engine::World& world, const LevelDescription& level, const std::string& name) {
  LevelBuildResult result;
  Builder(world, level, name, result).Run();
  return result;
}

}  // namespace game
