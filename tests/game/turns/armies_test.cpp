// The armies' turns: the player's swipe and its phases, the opponent's move patterns, frozen
// soldiers, and soldiers that want the same cell.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/board/Faction.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/turns/InputReadingObject.h"
#include "game/turns/LevelFixture.h"
#include "support/Asserts.h"

namespace armies_test {

using game::Direction;
using game::SoldierState;
using turns_test::LevelTest;

// One soldier in the middle of the board and an enemy in a corner that nothing hits.
const char* kOpenBoard = R"(board:
  . . . .
  . . . .
  . . . .
  . . . .
end
pieces:
  . . . E
  . . . .
  . P . .
  . . . .
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=S
end
)";

struct SwipeCase {
  const char* name;
  glm::vec3 drag;                 // on the board plane, world units
  std::optional<Direction> move;  // none: the swipe is no move
  bool overUI = false;
};

class PlayerSwipes : public LevelTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PlayerSwipes, SnapToABoardDirectionOrAreDiscarded) {
  const SwipeCase& c = GetParam();
  FollowTurns();
  ASSERT_NE(Play(kOpenBoard), nullptr);
  ASSERT_TRUE(RunUntilPlayerTurn());
  if (c.overUI) World().GetInput().SetUiHitTest([](glm::vec2) { return true; });
  const glm::vec3 from{1, 0, 1};
  Swipe(from, from + c.drag);
  World().RunFrames(3);
  if (!c.move) {
    EXPECT_EQ(Moves(), 0);
    EXPECT_TRUE(WaitingForPlayer());
    EXPECT_EQ(PlayerSoldier()->Facing(), Direction::N);
    return;
  }
  EXPECT_EQ(Moves(), 1);
  ASSERT_TRUE(World().RunUntil([&] { return turnFaction != Player()->faction; }, 600));
  EXPECT_EQ(PlayerSoldier()->Facing(), *c.move);
  EXPECT_EQ(CoordsOf(PlayerSoldier()), glm::ivec2(1, 1) + game::DirectionExtensions::CoordVector(*c.move));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSwipes,
    ::testing::Values(SwipeCase{"East", {1, 0, 0}, Direction::E}, SwipeCase{"West", {-0.8f, 0, 0.3f}, Direction::W},
                      SwipeCase{"North", {0.2f, 0, 1}, Direction::N}, SwipeCase{"South", {0, 0, -0.5f}, Direction::S},
                      SwipeCase{"JustLongEnough", {0.13f, 0, 0}, Direction::E},
                      SwipeCase{"TooShort", {0.08f, 0, 0}, std::nullopt},
                      SwipeCase{"OverTheInterface", {1, 0, 0}, std::nullopt, true}),
    [](const ::testing::TestParamInfo<SwipeCase>& p) { return p.param.name; });

TEST(PlayerSwipe, SnapsTiesNorthOrSouthAndNeedsALength) {
  struct Case {
    glm::vec3 drag;
    std::optional<Direction> move;
  };
  const Case cases[] = {
      {{0.5f, 0, 0.5f}, Direction::N},   {{-0.5f, 0, 0.5f}, Direction::N}, {{0.5f, 0, -0.5f}, Direction::S},
      {{-2, 0, -2}, Direction::S},      {{0.3f, 0, 0.2f}, Direction::E},  {{0.1f, 0, 0}, std::nullopt},
      {{0, 0, -0.1f}, std::nullopt},     {{0.07f, 0, 0.07f}, std::nullopt}, {{0.08f, 0, 0.07f}, Direction::E},
  };
  for (const Case& c : cases) {
    Direction d = Direction::W;
    EXPECT_EQ(game::PlayerArmy::SwipeMove(c.drag, d), c.move.has_value()) << c.drag.x << "," << c.drag.z;
    EXPECT_EQ(d, c.move.value_or(Direction::N)) << c.drag.x << "," << c.drag.z;
  }
}

class ArmiesTest : public LevelTest {
 protected:
  void SetUp() override { FollowTurns(); }

  // Swipes and plays the cycle out, up to the player's next turn.
  void PlayCycle(Direction swipe) {
    ASSERT_TRUE(RunUntilPlayerTurn());
    Swipe(swipe);
    ASSERT_TRUE(World().RunUntil([&] { return !WaitingForPlayer(); }, 60));
    ASSERT_TRUE(RunUntilPlayerTurn());
  }
};

// A swipe on the interface's way to the board, or a finger that never leaves its spot, is no move.
TEST_F(ArmiesTest, ASwipeThatBeginsOverTheInterfaceIsNoMove) {
  ASSERT_NE(Play(kOpenBoard), nullptr);
  ASSERT_TRUE(RunUntilPlayerTurn());
  const glm::vec2 button = Screen({1, 0, 1});
  World().GetInput().SetUiHitTest([button](glm::vec2 p) { return glm::length(p - button) < 5; });
  Swipe({1, 0, 1}, {2, 0, 1});
  World().RunFrames(3);
  EXPECT_EQ(Moves(), 0);
  Swipe({1, 0, 1.5f}, {2, 0, 1.5f});  // away from the button
  World().RunFrames(3);
  EXPECT_EQ(Moves(), 1);
}

TEST_F(ArmiesTest, TheFirstMoveAsksForGameplayBeforeAnySoldierMoves) {
  struct Seen {
    Direction facing;
    glm::ivec2 coords;
    int moves;
  };
  std::vector<Seen> requests;
  auto* request = Asset<engine::VoidEventChannel>("channels/requestGameplayStart");
  int tag = 0;
  request->RegisterNoPayload(&tag, &tag, [&] {
    requests.push_back({PlayerSoldier()->Facing(), CoordsOf(PlayerSoldier()), Moves()});
  });
  std::vector<int> moveEvents;
  Asset<engine::EventChannel<int>>("channels/turns/onPlayerMove")->Register(&tag, &tag, [&](const int& n) {
    moveEvents.push_back(n);
  });
  ASSERT_NE(Play(kOpenBoard), nullptr);
  PlayCycle(Direction::E);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].facing, Direction::N);
  EXPECT_EQ(requests[0].coords, glm::ivec2(1, 1));
  EXPECT_EQ(requests[0].moves, 1);
  PlayCycle(Direction::W);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(moveEvents, (std::vector<int>{1, 2}));
  EXPECT_EQ(CoordsOf(PlayerSoldier()), glm::ivec2(1, 1));
  request->UnregisterAllOf(&tag);
  Asset<engine::EventChannel<int>>("channels/turns/onPlayerMove")->UnregisterAllOf(&tag);
}

TEST_F(ArmiesTest, AReaderInTheAssetDecidesTheMove) {
  ASSERT_NE(Play(kOpenBoard), nullptr);
  auto* reading = Asset<game::InputReadingObject>("input/playerInput");
  ASSERT_TRUE(RunUntilPlayerTurn());
  reading->Disable();  // as perk targeting does
  Swipe(Direction::E);
  World().RunFrames(30);
  EXPECT_EQ(Moves(), 0);
  reading->value = [given = false](Direction& d) mutable {  // a tutorial that plays one move itself
    if (given) return false;
    given = true;
    d = Direction::S;
    return true;
  };
  World().RunFrames(2);
  EXPECT_EQ(Moves(), 1);
  ASSERT_TRUE(RunUntilPlayerTurn());
  EXPECT_EQ(CoordsOf(PlayerSoldier()), glm::ivec2(1, 0));
  reading->ResetDefaultValue();
  Swipe(Direction::N);
  World().RunFrames(3);
  EXPECT_EQ(Moves(), 2);
}

// While the army waits, its soldiers flash: two seconds in, then every 2.6 seconds.
TEST_F(ArmiesTest, AWaitingArmyHintsAtTheMove) {
  ASSERT_NE(Play(kOpenBoard), nullptr);
  ASSERT_TRUE(RunUntilPlayerTurn());
  auto* body = PlayerSoldier()->GetObject().GetComponentInChildren<engine::SkinnedMeshRenderer>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->GetMaterial(), nullptr);
  std::vector<int> flashes;  // frames into the wait at which a flash began
  float last = 0;
  for (int frame = 1; frame <= 60 * 5; ++frame) {
    World().Step(1.0f / 60);
    const float now = body->GetMaterial()->GetFloat(game::SoldierGraphics::kHighlightProperty);
    if (now > 0 && last == 0) flashes.push_back(frame);
    last = now;
  }
  ASSERT_EQ(flashes.size(), 2u);
  EXPECT_NEAR(flashes[0], 120, 2);
  EXPECT_NEAR(flashes[1], 120 + 156, 2);
  EXPECT_TRUE(WaitingForPlayer());
}

// A frozen soldier sits its army's next turn out and is thawed at its end; had it played, each
// would have shot the other side's soldier.
TEST_F(ArmiesTest, FrozenSoldiersSkipATurnAndThaw) {
  ASSERT_NE(Play(R"(board:
  . . . .
  . . . .
  . . . .
  . . . .
end
pieces:
  . . F .
  . . . .
  . . . .
  P . Q .
end
legend:
  P = soldier/player facing=N
  Q = soldier/player facing=N
  F = soldier/enemy facing=S moves=S
end
)"),
            nullptr);
  ASSERT_TRUE(RunUntilPlayerTurn());
  game::SoldierPiece* frozen = PlayerSoldier(1);
  game::SoldierPiece* enemy = EnemySoldier();
  frozen->Freeze();
  enemy->Freeze();
  Swipe(Direction::N);
  ASSERT_TRUE(World().RunUntil([&] { return turnFaction == Enemy()->faction; }, 600));
  EXPECT_EQ(CoordsOf(PlayerSoldier(0)), glm::ivec2(0, 1));
  EXPECT_EQ(frozen->Facing(), Direction::N);
  EXPECT_EQ(CoordsOf(frozen), glm::ivec2(2, 0));
  EXPECT_EQ(frozen->State(), SoldierState::Normal);
  EXPECT_TRUE(enemy->IsAlive());
  EXPECT_EQ(enemy->State(), SoldierState::Freezed);  // the player's turn thaws only its own
  ASSERT_TRUE(RunUntilPlayerTurn());
  EXPECT_EQ(CoordsOf(enemy), glm::ivec2(2, 3));
  EXPECT_EQ(enemy->Facing(), Direction::S);
  EXPECT_EQ(enemy->State(), SoldierState::Normal);
  EXPECT_TRUE(frozen->IsAlive());
}

// Moves N, E with ping-pong: the soldier walks where it faces and then turns to its next move.
TEST_F(ArmiesTest, AnEnemyFollowsItsPingPongPattern) {
  ASSERT_NE(Play(R"(board:
  . . . .
  . . . .
  . . . .
  . . . .
end
pieces:
  . . . P
  . . . .
  . . . .
  . E . .
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=N moves=N,E pingpong=yes
end
)"),
            nullptr);
  struct After {
    glm::ivec2 coords;
    Direction facing;
  };
  const After cycles[] = {{{1, 1}, Direction::E}, {{2, 1}, Direction::W}, {{1, 1}, Direction::S}};
  for (const After& after : cycles) {
    PlayCycle(Direction::N);
    EXPECT_EQ(CoordsOf(EnemySoldier()), after.coords) << "cycle " << Loop()->CurrentTurn() - 1;
    EXPECT_EQ(EnemySoldier()->Facing(), after.facing) << "cycle " << Loop()->CurrentTurn() - 1;
  }
  EXPECT_EQ(Loop()->CurrentTurn(), 3);
}

// Both walk towards the cell between them: the one listed first takes it, the other is held up
// and makes the same move next cycle.
TEST_F(ArmiesTest, TwoEnemiesForOneCellTheFirstListedTakesIt) {
  ASSERT_NE(Play(R"(board:
  . . . .
  . . . .
  . . . .
end
pieces:
  E . F .
  . . . .
  . . . P
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=E moves=E health=3
  F = soldier/enemy facing=W moves=W health=3
end
)"),
            nullptr);
  game::SoldierPiece* first = EnemySoldier(0);
  game::SoldierPiece* second = EnemySoldier(1);
  ASSERT_EQ(CoordsOf(first), glm::ivec2(0, 2));
  PlayCycle(Direction::E);
  EXPECT_EQ(CoordsOf(first), glm::ivec2(1, 2));
  EXPECT_EQ(CoordsOf(second), glm::ivec2(2, 2));
  EXPECT_EQ(second->TurnDelay(), 1);
  EXPECT_EQ(first->TurnDelay(), 0);
  PlayCycle(Direction::E);
  EXPECT_EQ(CoordsOf(first), glm::ivec2(0, 2));   // back, the other way
  EXPECT_EQ(CoordsOf(second), glm::ivec2(1, 2));  // the move it owed
}

// An army whose first soldier reports the end of its phase twice; the second soldier's report
// is kept for the test to give.
class DoubleReportingArmy : public game::ArmyManager {
 public:
  std::function<void()> secondDone;
  engine::RoutineHandle StartPhase() {
    return StartRoutine(RunPhase([this](int index, game::SoldierPiece&, const std::function<void()>& done) {
      if (index == 0) {
        done();
        done();
      } else {
        secondDone = done;
      }
    }));
  }
};

TEST_F(LevelTest, APhaseReportedTwiceBySoldierIsCaughtAndCountedOnce) {
  ASSERT_NE(Play(kOpenBoard), nullptr);
  auto* army = World().CreateObject("army")->AddComponent<DoubleReportingArmy>();
  army->pieces = {PlayerSoldier(), EnemySoldier()};
  testing_support::AssertsRecorded asserts;
  engine::RoutineHandle phase = army->StartPhase();
  World().RunFrames(3);
  if (testing_support::AssertsThrow::kChecked) {
    EXPECT_EQ(asserts.Fired(), std::vector<std::string>{"a soldier reported the end of its phase twice"});
  }
  EXPECT_TRUE(phase.IsRunning()) << "the other soldier has not ended its part";
  ASSERT_TRUE(army->secondDone);
  army->secondDone();
  World().RunFrames(2);
  EXPECT_FALSE(phase.IsRunning());
}

}  // namespace armies_test
