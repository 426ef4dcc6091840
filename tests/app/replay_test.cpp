/*
 * Checks the text form of a replay from both ends: a filled-in replay must survive writing and
 * parsing unchanged, and malformed text must be refused with an exact message. ParseReplay's
 * result tests false on failure, and the reason comes back through the error argument.
 */
#include <gtest/gtest.h>

#include "app/common/Replay.h"

namespace replay_test {

using app::LevelOutcome;
using game::Direction;

TEST(Replay, ReadsBackWhatItWrites) {
  app::Replay replay;
  replay.content = "00112233aabbccdd";
  replay.seed = 77;
  replay.level = 4;
  replay.swipes = {Direction::E, Direction::N, Direction::W};
  replay.outcome = LevelOutcome::Lost;
  replay.moves = 3;
  std::string error;
  const auto read = app::ParseReplay(app::WriteReplay(replay), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->content, replay.content);
  EXPECT_EQ(read->seed, 77u);
  EXPECT_EQ(read->level, 4);
  EXPECT_EQ(read->swipes, replay.swipes);
  EXPECT_EQ(read->outcome, LevelOutcome::Lost);
  EXPECT_EQ(read->moves, 3);
}

TEST(Replay, MalformedFilesAreRefusedWithTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"content: a\nlevel: 1\nswipes: E,X\n", "line 3: swipes are a list like E,N,W"},
      {"content: a\nlevel: one\nswipes: E\n", "line 2: the level is a level number"},
      {"content: a\nlevel: 1\nswipes: E\nspeed: 2\n", "line 4: unknown key 'speed'"},
      {"content: a\nlevel: 1\nswipes: E\noutcome: drawn\n", "line 4: the outcome is won, lost or unfinished"},
      {"level: 1\nswipes: E\n", "a replay names its content, level and swipes"},
      {"\x01\x02garbage", "line 1: expected \"key: value\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseReplay(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace replay_test
