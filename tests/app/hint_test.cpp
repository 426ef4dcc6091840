// The hint: from the start of every shipped level it is the first swipe of a shortest win, a
// position with no win left is told so, and in the game it is paid for before it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/common/Campaign.h"
#include "app/common/LevelPlayer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/FindInScenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/economy/VL_Currency.h"
#include "game/economy/PayButton.h"
#include "game/hud/HintGiver.h"
#include "game/pieces/SoldierPiece.h"
#include "game/solve/LevelCopy.h"
#include "game/turns/AIArmy.h"
#include "game/turns/CoreLoopManager.h"
#include "support/ShippedContent.h"

namespace hint_test {

using game::Direction;
using game::Hint;

std::vector<app::CampaignLevel> Levels() {
  engine::World world(testing_support::ShippedContentConfig());
  return app::CampaignLevels(world);
}

game::SolveOptions Options(int maxMoves) {
  game::SolveOptions options;
  options.maxMoves = maxMoves;
  options.threads = game::HintThreads();
  return options;
}

// The hint's swipe, played, leaves a win exactly one swipe shorter: it starts a shortest win.
TEST(Hint, FromEveryLevelsStartIsTheFirstSwipeOfAShortestWin) {
  for (const app::CampaignLevel& level : Levels()) {
    if (level.number == 0) continue;  // the tutorial teaches its own swipe
    SCOPED_TRACE(level.path);
    engine::World world(testing_support::ShippedContentConfig());
    app::LevelPlayer player(world);
    std::string error;
    ASSERT_TRUE(player.Start(level.number, error)) << error;
    auto start = game::LevelCopy::Of(player.Loop()->GetObject(), &error);
    ASSERT_TRUE(start) << error;
    const int stored = static_cast<int>(level.Solution().size());
    const Hint hint = game::HintFrom(*start, Options(stored));
    ASSERT_EQ(hint.kind, Hint::Kind::Swipe);
    EXPECT_LE(hint.winLength, stored);
    if (hint.winLength > 1) {
      // No shorter win exists (proved where the search is small), and one as short follows the hint.
      if (hint.winLength <= 3) EXPECT_EQ(game::HintFrom(*start, Options(hint.winLength - 1)).kind, Hint::Kind::NoWin);
      ASSERT_TRUE(start->Swipe(hint.swipe, &error)) << error;
      const Hint next = game::HintFrom(*start, Options(hint.winLength - 1));
      ASSERT_EQ(next.kind, Hint::Kind::Swipe);
      EXPECT_EQ(next.winLength, hint.winLength - 1);
    } else {
      ASSERT_TRUE(start->Swipe(hint.swipe, &error)) << error;
      EXPECT_EQ(start->Outcome(), game::PlayOutcome::Won);
    }
  }
}

// Enemies whose every side blocks can never be shot: no list of swipes wins.
TEST(Hint, SaysNoWinWhereNoneIsLeft) {
  engine::World world(testing_support::ShippedContentConfig());
  app::LevelPlayer player(world);
  std::string error;
  ASSERT_TRUE(player.Start(3, error)) << error;
  for (auto& enemy : player.Loop()->GetObject().GetComponentInChildren<game::AIArmy>()->pieces)
    enemy->frontBulletHandle = enemy->backBulletHandle = enemy->leftBulletHandle = enemy->rightBulletHandle =
        game::BulletHandleMode::Block;
  auto start = game::LevelCopy::Of(player.Loop()->GetObject(), &error);
  ASSERT_TRUE(start) << error;
  EXPECT_EQ(game::HintFrom(*start, Options(4)).kind, Hint::Kind::NoWin);
}

// In the game: the coins are charged, the search runs, and the hint shows until the next swipe.
TEST(HintGiver, ShowsThePaidHintUntilTheNextSwipe) {
  engine::World world(testing_support::ShippedContentConfig());
  app::LevelPlayer player(world);
  std::string error;
  ASSERT_TRUE(player.Start(3, error)) << error;
  auto* giver = engine::FindInLoadedScenes<game::HintGiver>(world);
  auto* coins = world.Assets().Load<Vorlund::VL_Currency>("currencies/coins");
  ASSERT_TRUE(giver && coins && giver->offer);
  const float before = coins->Value();
  giver->timeLimitSeconds = 0;  // the debug build searches slowly; the limit is measured by the benchmark
  giver->OpenOffer();
  ASSERT_TRUE(giver->offer->ActiveSelf());
  auto* pay = giver->offer->Find("Pay")->GetComponent<game::PayButton>();
  ASSERT_NE(pay, nullptr);
  pay->OnClick();
  EXPECT_FLOAT_EQ(coins->Value(), before - 15);
  EXPECT_FALSE(giver->offer->ActiveSelf());
  // The search runs on a thread of its own, in real time.
  for (int i = 0; i < 1000 && giver->Thinking(); ++i) {
    world.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(giver->Thinking());
  ASSERT_TRUE(giver->Shown());
  EXPECT_EQ(giver->Shown()->kind, Hint::Kind::Swipe);
  EXPECT_EQ(giver->Shown()->swipe, Direction::E);  // the stored solution's first swipe, the only shortest start
  ASSERT_TRUE(player.Swipe(giver->Shown()->swipe, error)) << error;
  world.Step(1.0f / 60);
  EXPECT_FALSE(giver->Shown());
}

}  // namespace hint_test
