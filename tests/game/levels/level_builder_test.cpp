/*
 * Builds levels from level text and checks what comes out. The text is parsed, LevelBuilder turns
 * it into a Template, and the tests instantiate that and inspect board, belts, pieces, armies and
 * turn loop, or play a turn on it. Texts that parse but cannot be built must give no level and an
 * error naming the place. The last test takes the route through the asset database, where a level
 * is loaded by its path.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/ConveyorBeltCell.h"
#include "game/board/Faction.h"
#include "game/levels/KVRLevelData.h"
#include "game/levels/KVRLevelSaveManager.h"
#include "game/pieces/RailWall.h"
#include "game/pieces/UpDownWall.h"
#include "game/turns/CollectibleManager.h"
#include "game/turns/LevelFixture.h"

namespace level_builder_test {

using game::Direction;
using turns_test::LevelTest;

// Gives null both when there is no cell at c and when the cell is not a belt, so callers check the
// result before using it.
game::ConveyorBeltCell* Belt(game::Chessboard* board, glm::ivec2 c) {
  return dynamic_cast<game::ConveyorBeltCell*>(board->GetCell(c));
}

// Adds nothing to LevelTest; it gives these tests a suite name of their own. Build, Play, level
// and the finders such as Board() and Enemy() come from the base.
class LevelBuilderTest : public LevelTest {};

TEST_F(LevelBuilderTest, ASmallLevelBuildsIntoAPlayableTemplate) {
  // The top row of a grid is the northmost, and coordinates start at 0 in the south-west. In these
  // three rows the top one is y = 2, so E stands at (0, 2), P at (0, 0) and U at (2, 0).
  const std::string text = R"(title: Small
targetMoves: 4
hard: yes

board:
  . > v _
  . x v .
  . . . .
end

pieces:
  E . . .
  . . . .
  P . U .
end

legend:
  P = soldier/player facing=E
  E = soldier/enemy facing=S moves=S,E pingpong=no health=2 general
  U = wall/updown facing=W
end
)";
  engine::Template* t = Build(text, "1-07");
  ASSERT_NE(t, nullptr);
  // The prototype never runs.
  EXPECT_FALSE(t->Root()->ActiveInHierarchy());
  EXPECT_EQ(t->Root()->Name(), "Level 1-07");

  // From here on the checks are made on the instance, since the prototype stays inactive.
  level = World().Instantiate(*t);
  game::Chessboard* board = Board();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Cells().size(), 10u);  // eight floor cells and three belts, less the hole
  // The two kinds of gap differ: "_" leaves no cell of any type at (3, 2), while "x" at (1, 1) is
  // no ordinary cell but is still found as a special one.
  EXPECT_FALSE(board->HasCellOfAnyType({3, 2}));
  EXPECT_TRUE(board->HasCell({3, 1}));
  EXPECT_FALSE(board->HasCell({1, 1}));
  EXPECT_NE(board->GetSpecialCell({1, 1}), nullptr);
  EXPECT_NE(board->Border(), nullptr);
  // Both are indices, not counts: three rows end at 2 and four columns at 3.
  EXPECT_EQ(board->NorthMost(), 2);
  EXPECT_EQ(board->EastMost(), 3);

  // One chain, laid from its start: east, turning south, then on south.
  auto* first = Belt(board, {1, 2});
  auto* corner = Belt(board, {2, 2});
  auto* last = Belt(board, {2, 1});
  ASSERT_TRUE(first && corner && last);
  // Input is the direction in which a piece enters the belt and Output the one in which it leaves.
  // A corner therefore has two different ones, the first from the belt before it and the second
  // from its own arrow. endIn and endOut mark the two ends of the chain.
  EXPECT_EQ(first->Input(), Direction::E);
  EXPECT_EQ(first->Output(), Direction::E);
  EXPECT_TRUE(first->endIn);
  EXPECT_EQ(corner->Input(), Direction::E);
  EXPECT_EQ(corner->Output(), Direction::S);
  EXPECT_FALSE(corner->endIn || corner->endOut);
  EXPECT_EQ(last->Input(), Direction::S);
  EXPECT_EQ(last->Output(), Direction::S);
  EXPECT_TRUE(last->endOut);

  // Pieces on their cells, facing their way, with the file's settings.
  game::PlayerArmy* player = Player();
  game::AIArmy* enemy = Enemy();
  ASSERT_EQ(player->pieces.size(), 1u);
  ASSERT_EQ(enemy->pieces.size(), 1u);
  game::SoldierPiece* p = PlayerSoldier();
  game::SoldierPiece* e = EnemySoldier();
  EXPECT_EQ(CoordsOf(p), glm::ivec2(0, 0));
  EXPECT_EQ(p->Facing(), Direction::E);
  // The link is checked from both sides: the soldier knows its coordinates and the cell knows its
  // occupant.
  EXPECT_EQ(board->GetCell({0, 0})->Occupant(), p);
  EXPECT_EQ(p->Faction(), player->faction);
  EXPECT_EQ(CoordsOf(e), glm::ivec2(0, 2));
  EXPECT_EQ(e->Facing(), Direction::S);
  EXPECT_EQ(e->moves, (std::vector<Direction>{Direction::S, Direction::E}));
  EXPECT_FALSE(e->pingPongMovement);
  EXPECT_EQ(e->CurrentHealth(), 2);
  EXPECT_TRUE(e->isGeneral);
  EXPECT_FALSE(e->IsGeneral());  // the level is not played with generals
  EXPECT_EQ(p->CurrentHealth(), 1);  // the template's

  auto* wall = board->GetCell({2, 0})->Occupant();
  auto* obstacles = Find<game::ObstacleManager>();
  ASSERT_EQ(obstacles->pieces.size(), 1u);
  // The wall is listed twice, among all obstacle pieces and among the active ones.
  EXPECT_EQ(obstacles->pieces[0].Get(), wall);
  ASSERT_EQ(obstacles->activePieces.size(), 1u);
  EXPECT_NE(dynamic_cast<game::UpDownWall*>(obstacles->activePieces[0].Get()), nullptr);
  EXPECT_EQ(wall->Facing(), Direction::W);

  game::CoreLoopManager* loop = Loop();
  EXPECT_EQ(loop->targetMoves, 4);
  ASSERT_EQ(loop->turnOrder.size(), 2u);
  // The player moves first. The obstacles are not part of this order; the loop holds them
  // separately in obstacleTurn.
  EXPECT_EQ(loop->turnOrder[0].Get(), player);
  EXPECT_EQ(loop->turnOrder[1].Get(), enemy);
  EXPECT_EQ(loop->obstacleTurn.Get(), obstacles);
  auto* data = Find<game::KVRLevelData>();
  EXPECT_TRUE(data->HardLevel());
  EXPECT_EQ(data->clm.Get(), loop);
  auto* save = Find<game::KVRLevelSaveManager>();
  // The key is made from the root's name, so renaming a level also changes where its save is kept.
  EXPECT_EQ(save->StoreKey(), "LevelSaves_Level 1-07");
  ASSERT_EQ(save->enemyArmies.size(), 1u);
  EXPECT_EQ(save->enemyArmies[0].Get(), enemy);
  EXPECT_EQ(save->BuildSaveString(), "1--");
}

// A soldier is a general only if two things agree: the mark on its legend line and the level's own
// "generals: yes". The two texts differ in that first line alone.
TEST_F(LevelBuilderTest, GeneralsAreTheLevelsOwn) {
  engine::Template* with = Build(R"(generals: yes
board:
  . .
end
pieces:
  P E
end
legend:
  P = soldier/player general
  E = soldier/enemy facing=W general
end
)",
                                 "g-01");
  engine::Template* without = Build(R"(board:
  . .
end
pieces:
  P E
end
legend:
  P = soldier/player general
  E = soldier/enemy facing=W general
end
)",
                                    "g-02");
  ASSERT_TRUE(with && without);
  level = World().Instantiate(*with);
  EXPECT_TRUE(PlayerSoldier()->IsGeneral());
  EXPECT_TRUE(EnemySoldier()->IsGeneral());
  // Both levels now stand in the same world, so the army is looked up under this one's root.
  engine::Object* other = World().Instantiate(*without);
  EXPECT_FALSE(other->GetComponentInChildren<game::PlayerArmy>()->pieces[0]->IsGeneral());
}

// A rail wall rides the rail its legend line lays: the player's shot sends it along the path,
// and it crushes the enemy on the way.
TEST_F(LevelBuilderTest, RailWallsRideTheirAuthoredPath) {
  FollowTurns();
  // With four rows the player stands at (1, 0), the wall at (1, 1) and the enemy at (1, 2). The
  // path N,N takes the wall over the enemy's cell on its first step and to (1, 3) on its second.
  ASSERT_NE(Play(R"(board:
  . . .
  . . .
  . . .
  . . .
end
pieces:
  . . .
  . E .
  . R .
  . P .
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=E
  R = wall/rail facing=N path=N,N
end
)"),
            nullptr);
  auto* rail = Find<game::RailWall>();
  ASSERT_NE(rail, nullptr);
  EXPECT_EQ(rail->path, (std::vector<Direction>{Direction::N, Direction::N}));
  ASSERT_TRUE(RunUntilPlayerTurn());
  Swipe(Direction::N);
  // RunUntil stops as soon as the condition holds and fails after 600 frames, so the test does not
  // depend on the exact length of the animations.
  ASSERT_TRUE(World().RunUntil([&] { return !EnemySoldier()->IsAlive(); }, 600));
  // Step 2 is the end of a path of two steps: crushing the enemy does not stop the wall halfway.
  ASSERT_TRUE(World().RunUntil([&] { return rail->CurrentStep() == 2; }, 600));
}

// Chains are laid in path order wherever they start in the file; two chains side by side stay
// apart, one running into another ends on it, and a chain's last belt leaves the way it points.
TEST_F(LevelBuilderTest, BeltChainsFollowTheirArrows) {
  // Read from the top, the long chain shows its last belt (1, 3) first and its start (0, 1) much
  // later, so the builder cannot simply link belts in reading order.
  engine::Template* t = Build(R"(board:
  . v < .
  . . ^ .
  > > ^ <
  . . . >
end
pieces:
  . . . .
  . . . .
  . . . .
  . . . .
end
legend:
end
)");
  ASSERT_NE(t, nullptr);
  level = World().Instantiate(*t);
  game::Chessboard* board = Board();
  struct Expected {
    glm::ivec2 coords;
    Direction input, output;
    bool endIn, endOut;
  };
  // The long chain runs (0, 1), (1, 1), (2, 1), (2, 2), (2, 3), (1, 3). At (2, 1) belts arrive
  // from the west and from the east; the input stays E, from the chain that goes on through it,
  // and the belt from the east ends there as a chain of its own. A chain of one belt is both start
  // and end, so both flags are set.
  const Expected expected[] = {
      {{0, 1}, Direction::E, Direction::E, true, false},   // the start
      {{1, 1}, Direction::E, Direction::E, false, false},
      {{2, 1}, Direction::E, Direction::N, false, false},  // fed from the side as well
      {{2, 2}, Direction::N, Direction::N, false, false},
      {{2, 3}, Direction::N, Direction::W, false, false},
      {{1, 3}, Direction::W, Direction::S, false, true},   // the end turns down its arrow
      {{3, 1}, Direction::W, Direction::W, true, true},    // runs into the chain's corner
      {{3, 0}, Direction::E, Direction::E, true, true},    // laid after (3, 1), beside it, yet apart
  };
  for (const Expected& e : expected) {
    auto* belt = Belt(board, e.coords);
    ASSERT_NE(belt, nullptr) << e.coords.x << "," << e.coords.y;
    EXPECT_EQ(belt->Input(), e.input) << e.coords.x << "," << e.coords.y;
    EXPECT_EQ(belt->Output(), e.output) << e.coords.x << "," << e.coords.y;
    EXPECT_EQ(belt->endIn, e.endIn) << e.coords.x << "," << e.coords.y;
    EXPECT_EQ(belt->endOut, e.endOut) << e.coords.x << "," << e.coords.y;
  }
}

// A level text that is well formed but cannot be built, with the exact message expected. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadLevel {
  const char* name;
  const char* text;
  const char* error;
};

class LevelBuilderErrors : public LevelTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(LevelBuilderErrors, AreRefusedWithTheFileAndLine) {
  // A template that exists but has no ChessboardPiece, needed by the NotAPiece case; without it
  // that case would end in the unknown kind message.
  content.Write("templates/pieces/scenery.json", R"({"type": "Template", "root": {"name": "Bush"}})");
  const BadLevel& bad = GetParam();
  const game::LevelParseResult parsed = game::ParseLevelFile(bad.text, "content/levels/bad.level");
  // The parser has to accept the text, so that the error below is known to come from the builder.
  ASSERT_TRUE(parsed.Ok()) << turns_test::JoinErrors(parsed.errors);
  const game::LevelBuildResult result = game::LevelBuilder::Build(World(), parsed.level, "bad");
  EXPECT_EQ(result.level, nullptr);
  ASSERT_FALSE(result.errors.empty());
  // Only the first error is compared, but to the letter, with path, line and wording.
  EXPECT_EQ(result.errors.front(), bad.error) << turns_test::JoinErrors(result.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelBuilderErrors,
    ::testing::Values(
        BadLevel{"UnknownKind", "board:\n  . .\nend\npieces:\n  P .\nend\nlegend:\n  P = soldier/pirate\nend\n",
                 "content/levels/bad.level: line 8: unknown piece kind 'soldier/pirate' (no template "
                 "templates/pieces/soldier/pirate)"},
        BadLevel{"NotAPiece", "board:\n  . .\nend\npieces:\n  . B\nend\nlegend:\n\n  B = scenery\nend\n",
                 "content/levels/bad.level: line 9: 'scenery' is not a piece template (templates/pieces/scenery "
                 "has no ChessboardPiece)"},
        BadLevel{"SoldierOptionsOnAWall", "board:\n  .\nend\npieces:\n  W\nend\nlegend:\n  W = wall/block health=3\nend\n",
                 "content/levels/bad.level: line 8: moves, health and general are for soldiers; 'wall/block' is none"},
        BadLevel{"LoopingBelts", "# a roundabout\nboard:\n  . . .\n  . > v\n  . ^ <\nend\npieces:\n  . . .\n  . . .\n  . . .\nend\nlegend:\nend\n",
                 "content/levels/bad.level: line 4, row 2, column 2: the belt chain loops back on itself"},
        BadLevel{"ChainRunningIntoItself",
                 "board:\n  > > v\n  . ^ <\nend\npieces:\n  . . .\n  . . .\nend\nlegend:\nend\n",
                 "content/levels/bad.level: line 2, row 1, column 2: the belt chain loops back on itself"},
        BadLevel{"NotASheet", "sheet: factions/player\nboard:\n  .\nend\npieces:\n  .\nend\nlegend:\nend\n",
                 "content/levels/bad.level: line 1: sheet 'factions/player' is not a soldier sheet"},
        BadLevel{"NotATheme", "theme: lava\nboard:\n  .\nend\npieces:\n  .\nend\nlegend:\nend\n",
                 "content/levels/bad.level: line 1: theme 'lava' is not a theme (no themes/lava)"},
        BadLevel{"PathOnASoldier", "board:\n  . .\nend\npieces:\n  P .\nend\nlegend:\n  P = soldier/player path=E\nend\n",
                 "content/levels/bad.level: line 8: path is for rail walls; 'soldier/player' is none"},
        BadLevel{"RailWithoutPath", "board:\n  . .\nend\npieces:\n  R .\nend\nlegend:\n  R = wall/rail facing=E\nend\n",
                 "content/levels/bad.level: line 8: a rail wall needs a path, like path=E,E"},
        BadLevel{"RailOffTheBoard",
                 "board:\n  . . _\nend\npieces:\n  R . .\nend\nlegend:\n  R = wall/rail facing=E path=E,E\nend\n",
                 "content/levels/bad.level: line 5, row 1, column 1: the rail leaves the board at (2, 0)"}),
    [](const ::testing::TestParamInfo<BadLevel>& p) { return p.param.name; });

// Level files are assets of their own folder: built on first use by their path, and checked
// with everything else.
TEST_F(LevelBuilderTest, LevelFilesAreTemplatesByTheirPath) {
  content.Write("levels/9-01.level", "board:\n  . .\nend\npieces:\n  P E\nend\nlegend:\n  P = soldier/player facing=E\n"
                                     "  E = soldier/enemy facing=W\nend\n");
  content.Write("levels/9-02.level", "board:\n  . q\nend\npieces:\n  . .\nend\nlegend:\nend\n");
  // The pack refers to the level by the same path that Load uses, without the extension.
  content.Write("settings/testPack.json", R"({"type": "VL_LevelPack", "levels": ["levels/9-01"]})");
  auto* t = World().Assets().Load<engine::Template>("levels/9-01");
  ASSERT_NE(t, nullptr) << turns_test::JoinErrors(World().Assets().Errors());
  // The name comes from the last part of the path only; the folder stays out of it.
  EXPECT_EQ(t->Root()->Name(), "Level 9-01");
  EXPECT_EQ(t->Path(), "levels/9-01");

  // The second level was not asked for until now; LoadAll builds it as well and so brings its
  // error to light.
  World().Assets().LoadAll();
  // The whole list is compared, so the good level and the pack that refers to it must add no
  // errors of their own.
  EXPECT_EQ(World().Assets().Errors(),
            (std::vector<std::string>{
                "content/levels/9-02.level: line 2, row 1, column 2: unknown cell 'q' (one of . _ x ^ > v <)"}));
}

}  // namespace level_builder_test
