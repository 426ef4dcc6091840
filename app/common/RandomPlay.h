#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/common/GameBoot.h"
#include "app/common/LevelPlayer.h"

namespace app {

// One seeded random play: 1 to 20 random swipes on a level, with the game's invariants checked
// after every turn once it has settled. The seed picks the swipes and is the world's seed, so
// a play repeats exactly from (level, seed).
struct RandomPlay {
  int level = 0;
  uint64_t seed = 0;
  std::vector<game::Direction> swipes;  // the ones taken as moves
  int refused = 0;                      // swipes a tutorial refused
  LevelOutcome outcome = LevelOutcome::Unfinished;
  int stars = 0;
  int moves = 0;
  std::vector<std::string> boards;  // after each turn
  std::string failure;              // the first broken invariant, or why the level could not be played
};

// The swipes a seed gives.
std::vector<game::Direction> RandomSwipes(uint64_t seed);
// Plays level with the swipes of seed on a fresh world (memory-only save, offline).
RandomPlay PlayRandom(BootOptions options, int level, uint64_t seed);
// What is wrong with the running level after a settled turn: an empty text when nothing.
// accepted: the swipes taken so far.
std::string CheckInvariants(const LevelPlayer& player, int accepted);

}  // namespace app
