// Seeded random plays on every shipped level: the game's invariants hold after every turn, and
// a play repeats exactly from its level and seed. scripts/monkey.sh runs many more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/common/Campaign.h"
#include "app/common/RandomPlay.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace random_play_test {

// Serves as both the number of test instances and the stride through the level list, so each level
// falls to exactly one shard: shard 1 takes indices 1, 5, 9 and so on.
constexpr int kShards = 4;

// Plays per level: SQUAD_RANDOM_PLAYS_PER_LEVEL, else 14 (about 200 over the campaign).
int PlaysPerLevel() {
  const char* env = std::getenv("SQUAD_RANDOM_PLAYS_PER_LEVEL");
  // atoi gives 0 for text that is not a number, so an unset, unreadable, zero or negative setting
  // ends up at the default below.
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 14;
}

std::vector<int> LevelNumbers() {
  engine::WorldConfig config = testing_support::QuietConfig();
  config.contentDir = SQUAD_CONTENT_DIR;
  config.types = game::GameTypeRegistry();
  engine::World world(std::move(config));
  std::vector<int> numbers;
  for (const auto& level : app::CampaignLevels(world)) numbers.push_back(level.number);
  return numbers;
}

std::string Describe(const app::RandomPlay& play) {
  return "level " + std::to_string(play.level) + ", seed " + std::to_string(play.seed) + " (swipes " +
         game::DirectionExtensions::ListText(play.swipes) + "): " + play.failure +
         (play.boards.empty() ? "" : "\nlast board:\n" + play.boards.back());
}

class RandomPlays : public ::testing::TestWithParam<int> {};

TEST_P(RandomPlays, KeepTheInvariantsAndRepeatExactly) {
  app::BootOptions options;
  options.contentDir = SQUAD_CONTENT_DIR;
  const std::vector<int> levels = LevelNumbers();
  ASSERT_FALSE(levels.empty());
  int played = 0;
  for (size_t index = static_cast<size_t>(GetParam()); index < levels.size(); index += kShards) {
    for (int i = 0; i < PlaysPerLevel(); ++i) {
      // Gives each play its own seed, which a failure message can name: level 3 starts at 300001
      // and level 4 at 400001, so the seeds of two levels stay apart up to 100000 plays per level.
      const uint64_t seed = static_cast<uint64_t>(levels[index]) * 100000 + static_cast<uint64_t>(i) + 1;
      const app::RandomPlay play = app::PlayRandom(options, levels[index], seed);
      ++played;
      EXPECT_TRUE(play.failure.empty()) << Describe(play);
      // Only every eighth play is repeated for comparison: i = 0 and 8 of the default 14. A failed
      // play is already reported above and is not repeated.
      if (i % 8 != 0 || !play.failure.empty()) continue;
      const app::RandomPlay again = app::PlayRandom(options, levels[index], seed);
      EXPECT_EQ(again.outcome, play.outcome) << Describe(play);
      EXPECT_EQ(again.stars, play.stars) << Describe(play);
      EXPECT_EQ(again.moves, play.moves) << Describe(play);
      EXPECT_EQ(again.boards, play.boards) << Describe(play);
    }
  }
  // Without this a shard with no levels, as happens with fewer than four in the list, would pass
  // without playing anything.
  EXPECT_GT(played, 0);
}

INSTANTIATE_TEST_SUITE_P(Campaign, RandomPlays, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& shard) { return "Shard" + std::to_string(shard.param); });

TEST(RandomPlay, TheSwipesOfASeedAreOneToTwentyAndAlwaysTheSame) {
  for (uint64_t seed = 1; seed < 200; ++seed) {
    const auto swipes = app::RandomSwipes(seed);
    EXPECT_GE(swipes.size(), 1u);
    EXPECT_LE(swipes.size(), 20u);
    EXPECT_EQ(app::RandomSwipes(seed), swipes);
  }
}

}  // namespace random_play_test
