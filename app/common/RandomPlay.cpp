/*
 * Plays a level with random swipes and checks the game's state after each accepted one. PlayRandom
 * makes a world of its own and stops at the first broken rule, failed swipe or decided level. One
 * seed feeds both the world and the swipe list, so level and seed together identify a play.
 */
#include "app/common/RandomPlay.h"

#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/Faction.h"
#include "game/pieces/SoldierPiece.h"
#include "game/turns/CoreLoopManager.h"

namespace app {

// The length, 1 to 20, is drawn first from the same generator as the directions, so changing the
// order of draws changes the list for every seed.
std::vector<game::Direction> RandomSwipes(uint64_t seed) {
  std::mt19937_64 random(seed);
  const int count = std::uniform_int_distribution<int>(1, 20)(random);
  std::vector<game::Direction> swipes;
  for (int i = 0; i < count; ++i) swipes.push_back(static_cast<game::Direction>(std::uniform_int_distribution<int>(0, 3)(random)));
  return swipes;
}

// Returns the first broken rule as text, or an empty string when all hold. The accepted count is
// the caller's own tally, compared with the game's move counter.
std::string CheckInvariants(const LevelPlayer& player, int accepted) {
  game::Chessboard* board = player.BoardComponent();
  game::CoreLoopManager* loop = player.Loop();
  if (!board || !loop) return "no level is running";
  auto where = [](glm::ivec2 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; };

  std::vector<game::SoldierPiece*> soldiers;
  loop->GetObject().Root()->GetComponentsInChildren(soldiers, true);
  // Emplace fails when the cell already has an entry, which is how a second soldier on it is
  // noticed.
  std::unordered_map<const game::Cell*, const game::SoldierPiece*> standing;
  for (const game::SoldierPiece* soldier : soldiers) {
    if (soldier->CurrentHealth() < 0) return "a soldier has health " + std::to_string(soldier->CurrentHealth());
    if (!soldier->IsAlive() || !soldier->GetObject().ActiveInHierarchy()) continue;
    const game::Cell* cell = soldier->Cell();
    if (!cell) continue;
    if (!standing.emplace(cell, soldier).second) return "two soldiers stand on " + where(cell->Coords());
    if (cell->Occupant() != soldier) return "the soldier on " + where(cell->Coords()) + " is not its cell's occupant";
  }
  // The reverse of the check above: starting from the cells also catches occupants that are not
  // soldiers or were passed over there.
  for (const auto& handle : board->Cells()) {
    const game::Cell* cell = handle.Get();
    if (!cell) continue;
    const game::ChessboardPiece* occupant = cell->Occupant();
    if (occupant && occupant->Cell() != cell)
      return "the occupant of " + where(cell->Coords()) + " stands on another cell";
  }
  if (player.Moves() != accepted)
    return std::to_string(player.Moves()) + " moves counted for " + std::to_string(accepted) + " swipes";
  if (player.Outcome() == LevelOutcome::Won) {
    const int stars = player.Stars();
    if (stars < 1 || stars > 3) return "a win with " + std::to_string(stars) + " stars";
    // Works the stars out again from the target and the moves made, to compare with the number the
    // game stored.
    const int expected = game::CoreLoopManager::StarsFor(loop->targetMoves, player.Moves());
    if (stars != expected) return "a win with " + std::to_string(stars) + " stars, the rule gives " + std::to_string(expected);
    for (const game::SoldierPiece* soldier : soldiers)
      if (soldier->IsAlive() && soldier->IsGeneral() && soldier->Faction() && !soldier->Faction()->IsPlayer())
        return "a win with an enemy general alive";
  }
  return {};
}

RandomPlay PlayRandom(BootOptions options, int level, uint64_t seed) {
  RandomPlay play;
  play.level = level;
  play.seed = seed;
  // Overrides the caller's choices in a by-value copy, so a play leaves the caller's options alone
  // and writes no save folder.
  options.seed = seed;
  options.memoryOnlySave = true;
  options.offline = true;
  options.consoleLog = false;
  auto world = MakeWorld(options);
  LevelPlayer player(*world);
  if (!player.Start(level, play.failure)) return play;
  int accepted = 0;
  for (game::Direction swipe : RandomSwipes(seed)) {
    if (player.Outcome() != LevelOutcome::Unfinished) break;
    std::string error;
    if (!player.Swipe(swipe, error)) {
      // A tutorial refuses what it does not teach, as it would a player's finger.
      const bool refused = player.InTutorial() && player.Moves() == accepted && player.Outcome() == LevelOutcome::Unfinished;
      // Gives the tutorial up to 30 seconds of game time to wait for a swipe again; if it does
      // not, the refusal becomes a failure. A refused swipe is dropped, not retried.
      if (refused && world->RunUntil([&] { return player.Waiting(); }, 60 * 30, 1.0f / 60)) {
        ++play.refused;
        continue;
      }
      play.failure = "swipe " + std::to_string(accepted + 1) + ": " + error;
      break;
    }
    play.swipes.push_back(swipe);
    ++accepted;
    play.boards.push_back(player.Board());
    play.failure = CheckInvariants(player, accepted);
    if (!play.failure.empty()) {
      play.failure = "after swipe " + std::to_string(accepted) + ": " + play.failure;
      break;
    }
  }
  // Reached after a failure as well, so the result shows the state in which the play stopped.
  play.outcome = player.Outcome();
  play.stars = player.Stars();
  play.moves = player.Moves();
  return play;
}

}  // namespace app
