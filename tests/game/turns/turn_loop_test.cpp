// The turn loop deciding levels: win and loss when soldiers die, generals, stars by moves, and a
// decision ending the cycle at once.
#include <gtest/gtest.h>

#include <limits>

#include "game/board/Faction.h"
#include "engine/anim/Animator.h"
#include "game/pieces/UpDownWall.h"
#include "game/turns/LevelFixture.h"

namespace turn_loop_test {

using game::Direction;
using turns_test::LevelTest;

// Counts the raises of one void channel.
struct Raises {
  int count = 0;
  void Watch(engine::VoidEventChannel* channel) {
    // The object's own address is the key for registering and unregistering, and the lambda holds
    // that address too, so a Raises must not be copied or moved once it watches a channel.
    channel->RegisterNoPayload(this, this, [this] { ++count; });
    watched.push_back(channel);
  }
  // A raise after this object is gone would write into dead memory. The fixture's own members are
  // destroyed before its LevelTest base, so the handlers are removed first.
  ~Raises() {
    for (auto* c : watched) c->UnregisterAllOf(this);
  }
  std::vector<engine::VoidEventChannel*> watched;
};

// A trigger still waiting and a state already entered both count, so the answer does not hang on
// how far the animator has got. A soldier without an animator gives false.
bool PlayedWin(const game::SoldierPiece* soldier) {
  const auto* animator = soldier->GetObject().GetComponentInChildren<engine::Animator>(true);
  return animator && (animator->GetTriggerSet("Win") || animator->IsInState("Win"));
}

class TurnLoopTest : public LevelTest {
 protected:
  Raises wins, losses;

  // Watches both decision channels before loading, so a raise during the load is counted too.
  // gtest's ASSERT macros need a void function, so a failed load is passed on as the return value
  // and the callers assert on it.
  engine::Object* PlayWatched(const std::string& text) {
    wins.Watch(Asset<engine::VoidEventChannel>("channels/requestLevelWin"));
    losses.Watch(Asset<engine::VoidEventChannel>("channels/requestLevelLose"));
    FollowTurns();
    engine::Object* played = Play(text);
    EXPECT_TRUE(RunUntilPlayerTurn());
    return played;
  }
  engine::Variable<int>* Stars() { return Asset<engine::Variable<int>>("variables/starsEarned"); }
};

// The soldiers share neither a row nor a column, and the tests on this board settle the duel by
// calling Kill themselves.
const char* kDuel = R"(targetMoves: 5
board:
  . . .
  . . .
end
pieces:
  . E .
  P . .
end
legend:
  P = soldier/player
  E = soldier/enemy facing=S
end
)";

struct StarsCase {
  int moves;
  int stars;
};

class StarsByMoves : public TurnLoopTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsByMoves, TheLastEnemyFallingWins) {
  ASSERT_NE(PlayWatched(kDuel), nullptr);
  // Written straight into the variable once the level runs, so the count at the moment of the kill
  // is the case's own.
  Asset<engine::Variable<int>>("variables/playerMoves")->SetValue(GetParam().moves);
  EnemySoldier()->Kill(Direction::S);
  EXPECT_EQ(wins.count, 1);
  EXPECT_EQ(losses.count, 0);
  EXPECT_FALSE(Loop()->Playing());
  EXPECT_EQ(Stars()->Value(), GetParam().stars);
  // The winners cheer half a second later.
  EXPECT_FALSE(PlayedWin(PlayerSoldier()));
  World().RunFrames(40);
  EXPECT_TRUE(PlayedWin(PlayerSoldier()));
  EXPECT_FALSE(PlayedWin(EnemySoldier()));
}

// Against a target of 5, up to 5 moves give 3 stars, 6 give 2, and 7 or 20 give 1.
INSTANTIATE_TEST_SUITE_P(TargetFive, StarsByMoves,
                         ::testing::Values(StarsCase{0, 3}, StarsCase{5, 3}, StarsCase{6, 2}, StarsCase{7, 1},
                                           StarsCase{20, 1}),
                         [](const ::testing::TestParamInfo<StarsCase>& p) {
                           return std::to_string(p.param.moves) + "Moves";
                         });

TEST(StarsFor, TargetsAndMovesAtTheIntLimitsStayWithinOneToThree) {
  using game::CoreLoopManager;
  // The target is passed first, the moves second. Subtracting them as plain ints could overflow:
  // big minus small is about 4.29 billion, twice what an int holds.
  constexpr int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
  EXPECT_EQ(CoreLoopManager::StarsFor(big, 0), 3);
  EXPECT_EQ(CoreLoopManager::StarsFor(big, big), 3);
  EXPECT_EQ(CoreLoopManager::StarsFor(small, big), 1);
  EXPECT_EQ(CoreLoopManager::StarsFor(5, small), 3);
  EXPECT_EQ(CoreLoopManager::StarsFor(0, big), 1);
}

TEST_F(TurnLoopTest, ThePlayersLastSoldierFallingLoses) {
  ASSERT_NE(PlayWatched(kDuel), nullptr);
  // 9 lies outside the 1 to 3 that a win gives, so a write to the stars on a loss would show.
  Stars()->SetValue(9);
  PlayerSoldier()->Kill(Direction::N);
  EXPECT_EQ(losses.count, 1);
  EXPECT_EQ(wins.count, 0);
  EXPECT_FALSE(Loop()->Playing());
  EXPECT_EQ(Stars()->Value(), 9);
  World().RunFrames(40);
  EXPECT_TRUE(PlayedWin(EnemySoldier()));
  // Later deaths decide nothing.
  EnemySoldier()->Kill(Direction::S);
  EXPECT_EQ(wins.count, 0);
}

// With the enemy's side already empty, this death leaves both sides without soldiers. The loss
// takes precedence, and just one of the two channels may be raised.
TEST_F(TurnLoopTest, APlayerOutLosesEvenWithNoEnemyLeft) {
  ASSERT_NE(PlayWatched(kDuel), nullptr);
  EnemySoldier()->SetEnabled(false);  // leaves its faction without a word
  PlayerSoldier()->Kill(Direction::N);
  EXPECT_EQ(losses.count, 1);
  EXPECT_EQ(wins.count, 0);
}

TEST_F(TurnLoopTest, DeathsBeforeTheLoopPlaysAreIgnored) {
  wins.Watch(Asset<engine::VoidEventChannel>("channels/requestLevelWin"));
  // PlayWatched would start the loop, so this test watches the channel itself and loads the level
  // unstarted.
  ASSERT_NE(Play(kDuel, /*start=*/false), nullptr);
  World().RunFrames(5);
  EnemySoldier()->Kill(Direction::S);
  EXPECT_EQ(wins.count, 0);
  EXPECT_FALSE(Loop()->Playing());
}

TEST_F(TurnLoopTest, AWinWithoutAStarsVariableIsStillAWin) {
  ASSERT_NE(PlayWatched(kDuel), nullptr);
  Loop()->starsEarned = nullptr;
  // Stars() fetches the asset directly and not through the loop, so it can still be read here, and
  // 42 surviving shows that the win left it alone.
  Stars()->SetValue(42);
  EnemySoldier()->Kill(Direction::S);
  EXPECT_EQ(wins.count, 1);
  EXPECT_EQ(Stars()->Value(), 42);
}

const char* kGenerals = R"(generals: yes
board:
  . . . .
  . . . .
end
pieces:
  G . H E
  P Q . .
end
legend:
  P = soldier/player general
  Q = soldier/player
  G = soldier/enemy facing=S general
  H = soldier/enemy facing=S general
  E = soldier/enemy facing=S
end
)";

TEST_F(TurnLoopTest, WithGeneralsASideIsOutWhenItsLastGeneralFalls) {
  ASSERT_NE(PlayWatched(kGenerals), nullptr);
  // Indexes follow the top row from left to right: 0 is G, 1 is H, 2 is the plain soldier E. They
  // must hold after a death: if index 1 then meant E, the second kill would leave H standing and
  // bring no win.
  ASSERT_EQ(Enemy()->pieces.size(), 3u);
  EnemySoldier(0)->Kill(Direction::S);  // another general still stands
  EXPECT_EQ(wins.count, 0);
  EXPECT_TRUE(Loop()->Playing());
  EnemySoldier(1)->Kill(Direction::S);  // the last general: a win with a soldier left
  EXPECT_EQ(wins.count, 1);
  EXPECT_TRUE(EnemySoldier(2)->IsAlive());
}

TEST_F(TurnLoopTest, WithGeneralsThePlayersGeneralFallingLoses) {
  ASSERT_NE(PlayWatched(kGenerals), nullptr);
  PlayerSoldier(1)->Kill(Direction::N);  // a plain soldier
  EXPECT_EQ(losses.count, 0);
  PlayerSoldier(0)->Kill(Direction::N);
  EXPECT_EQ(losses.count, 1);
  EXPECT_EQ(wins.count, 0);
}

// The enemy's shot ends the level in the enemy's turn: the obstacles' turn never comes.
TEST_F(TurnLoopTest, ALossStopsTheCycleAtOnce) {
  ASSERT_NE(PlayWatched(R"(board:
  . . .
  . . .
  . . .
end
pieces:
  E . .
  . . .
  P . U
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=S
  U = wall/updown
end
)"),
            nullptr);
  // Rows count from the bottom, so {2, 0} is the third cell of the last line, where U stands.
  auto* wall = dynamic_cast<game::UpDownWall*>(Board()->GetCell({2, 0})->Occupant());
  ASSERT_NE(wall, nullptr);
  ASSERT_TRUE(wall->IsUp());
  Swipe(Direction::W);  // against the board's edge: the soldier stays in the enemy's line
  ASSERT_TRUE(World().RunUntil([&] { return losses.count > 0; }, 900));
  EXPECT_FALSE(PlayerSoldier()->IsAlive());
  // Leaves time for a further turn to show itself if the cycle had gone on. turns must still hold
  // just the player's and the enemy's.
  World().RunFrames(300);
  EXPECT_EQ(turns.size(), 2u);
  EXPECT_TRUE(wall->IsUp());
  EXPECT_EQ(Loop()->CurrentTurn(), 0);
  EXPECT_EQ(wins.count, 0);
}

// The player's shot wins in the player's turn: neither the enemy's turn nor the obstacles' comes.
TEST_F(TurnLoopTest, AWinStopsTheCycleAtOnce) {
  ASSERT_NE(PlayWatched(R"(board:
  . . .
  . . .
  . . .
end
pieces:
  E . .
  . . .
  P . U
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=E moves=S
  U = wall/updown
end
)"),
            nullptr);
  auto* wall = dynamic_cast<game::UpDownWall*>(Board()->GetCell({2, 0})->Occupant());
  Swipe(Direction::N);
  ASSERT_TRUE(World().RunUntil([&] { return wins.count > 0; }, 600));
  World().RunFrames(300);
  EXPECT_EQ(turns.size(), 1u);
  EXPECT_TRUE(wall->IsUp());
  // The winning swipe itself counts as a move. This level text sets no targetMoves, and one move
  // still earns full stars.
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(Stars()->Value(), 3);
}

}  // namespace turn_loop_test
