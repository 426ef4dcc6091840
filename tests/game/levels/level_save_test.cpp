// The level save: one character per enemy soldier, box and key, so that drops given and keys
// taken stay so when the level is played again.
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "game/levels/KVRLevelSaveManager.h"
#include "game/pieces/WoodenBox.h"
#include "game/turns/CollectibleManager.h"
#include "game/turns/LevelFixture.h"

namespace level_save_test {

using game::Direction;
using turns_test::LevelTest;
using turns_test::TestKey;

// A save manager over pieces made in code: enemy armies of the given sizes, obstacles written
// as 'w' (wall) and 'b' (box), and a number of keys.
class SaveRig {
 public:
  SaveRig(engine::World& world, const std::string& name, std::vector<int> armySizes, const std::string& obstacles, int keys)
      : world_(world) {
    engine::Object* root = world.CreateObject(name);
    save = root->AddComponent<game::KVRLevelSaveManager>();
    for (int size : armySizes) {
      auto* army = world.CreateObject("Army", root)->AddComponent<game::AIArmy>();
      for (int i = 0; i < size; ++i) army->pieces.emplace_back(Make<game::SoldierPiece>(*root, "Soldier"));
      save->enemyArmies.emplace_back(army);
      this->armies.push_back(army);
    }
    obstacleManager = world.CreateObject("Obstacles", root)->AddComponent<game::ObstacleManager>();
    for (char c : obstacles) {
      game::BulletHandlerPiece* piece = c == 'b' ? Make<game::WoodenBox>(*root, "Box")
                                                 : static_cast<game::BulletHandlerPiece*>(
                                                       Make<game::BulletHandlerPiece>(*root, "Wall"));
      obstacleManager->pieces.emplace_back(piece);
    }
    collectibleManager = world.CreateObject("Keys", root)->AddComponent<game::CollectibleManager>();
    for (int i = 0; i < keys; ++i) {
      collectibleManager->pieces.emplace_back(Make<TestKey>(*root, "Key"));
      collectibleManager->coords.push_back({i, 0});
    }
    save->obstacleManager = obstacleManager;
    save->collectibleManager = collectibleManager;
  }

  game::SoldierPiece* Soldier(size_t army, size_t i) const { return armies[army]->pieces[i].Get(); }
  game::WoodenBox* Box(size_t i) const { return dynamic_cast<game::WoodenBox*>(obstacleManager->pieces[i].Get()); }
  game::CollectiblePiece* Key(size_t i) const { return collectibleManager->pieces[i].Get(); }

  game::KVRLevelSaveManager* save = nullptr;
  std::vector<game::AIArmy*> armies;
  game::ObstacleManager* obstacleManager = nullptr;
  game::CollectibleManager* collectibleManager = nullptr;

 private:
  template <class T>
  T* Make(engine::Object& root, const std::string& name) {
    return world_.CreateObject(name, &root)->AddComponent<T>();
  }
  engine::World& world_;
};

class LevelSaveRecord : public ::testing::Test {
 protected:
  engine::World world{turns_test::LevelConfig({})};
};

TEST_F(LevelSaveRecord, HoldsOneCharacterPerSavedPieceInOrder) {
  // Two enemy armies of three and one, two boxes and a key; the second soldier and the first box
  // have given their drops, and the key was picked up.
  SaveRig rig(world, "Level 1-04", {3, 1}, "bb", 1);
  world.Step(1.0f / 60);  // the save manager starts: a fresh level has no record
  EXPECT_EQ(rig.save->BuildSaveString(), "111-1-11-1");
  rig.Soldier(0, 1)->SetCanDrop(false);
  rig.Box(0)->SetCanDrop(false);
  rig.Key(0)->Collect();
  rig.save->Save();
  EXPECT_EQ(world.Store().GetString("LevelSaves_Level 1-04"), "101-1-01-0");

  // The same level again finds every flag as it was left.
  SaveRig again(world, "Level 1-04", {3, 1}, "bb", 1);
  world.Step(1.0f / 60);
  EXPECT_TRUE(again.Soldier(0, 0)->CanDrop());
  EXPECT_FALSE(again.Soldier(0, 1)->CanDrop());
  EXPECT_TRUE(again.Soldier(0, 2)->CanDrop());
  EXPECT_TRUE(again.Soldier(1, 0)->CanDrop());
  EXPECT_FALSE(again.Box(0)->CanDrop());
  EXPECT_TRUE(again.Box(1)->CanDrop());
  EXPECT_TRUE(again.Key(0)->Collected());
  EXPECT_FALSE(again.Key(0)->GetObject().ActiveSelf());
  EXPECT_EQ(again.save->BuildSaveString(), "101-1-01-0");
}

TEST_F(LevelSaveRecord, SeparatorsStandForEmptySectionsAndWallsWriteNothing) {
  EXPECT_EQ(SaveRig(world, "Empty", {0}, "", 0).save->BuildSaveString(), "--");
  EXPECT_EQ(SaveRig(world, "Two armies", {0, 0}, "", 0).save->BuildSaveString(), "---");
  EXPECT_EQ(SaveRig(world, "Walls", {0}, "wbw", 0).save->BuildSaveString(), "-1-");
}

// A record that does not fit the level is read as far as it goes; anything but "1" means the
// drop was given or the key taken.
TEST_F(LevelSaveRecord, ARecordIsReadAsFarAsItGoes) {
  struct Case {
    const char* record;
    const char* after;
  };
  const Case cases[] = {
      {"", "111-1-w11-11"},          {"0", "011-1-w11-11"},           {"0-0", "011-0-w11-11"},
      {"x1x-?-01-0", "010-0-w01-01"}, {"00-1-0-01", "001-1-w01-01"}, {"111-1-00-001", "111-1-w00-00"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SaveRig rig(world, "Level r" + std::to_string(n++), {3, 1}, "wbb", 2);
    rig.save->ApplySaveString(c.record);
    // Walls have no character: show them as 'w' to read the expectation.
    std::string shown = rig.save->BuildSaveString();
    shown.insert(shown.find('-', shown.find('-') + 1) + 1, "w");
    EXPECT_EQ(shown, c.after) << "record '" << c.record << "'";
  }
}

class LevelReplay : public LevelTest {};

TEST_F(LevelReplay, DropsGivenStayGivenAfterARestart) {
  FollowTurns();
  engine::Template* t = Build(R"(board:
  . . .
  . . .
end
pieces:
  E B F
  P . .
end
legend:
  P = soldier/player
  E = soldier/enemy facing=S
  F = soldier/enemy facing=S
  B = box/wooden
end
)",
                              "1-05");
  ASSERT_NE(t, nullptr);
  level = World().Instantiate(*t);
  World().RunFrames(2);
  EnemySoldier(1)->Kill(Direction::S);
  ASSERT_FALSE(EnemySoldier(1)->CanDrop());
  auto* box = dynamic_cast<game::WoodenBox*>(Board()->GetCell({1, 1})->Occupant());
  ASSERT_NE(box, nullptr);
  box->Kill(Direction::S);

  World().Destroy(level);  // the level is left: its record is written
  World().RunFrames(1);
  EXPECT_EQ(World().Store().GetString("LevelSaves_Level 1-05"), "10-0-");
  level = World().Instantiate(*t);
  World().RunFrames(1);
  EXPECT_TRUE(EnemySoldier(0)->CanDrop());
  EXPECT_FALSE(EnemySoldier(1)->CanDrop());
  EXPECT_TRUE(EnemySoldier(1)->IsAlive());  // a fresh soldier, without its drop
  box = dynamic_cast<game::WoodenBox*>(Board()->GetCell({1, 1})->Occupant());
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->Destroyed());
  EXPECT_FALSE(box->CanDrop());
}

TEST_F(LevelReplay, ALevelLeftBeforeItStartedKeepsItsRecord) {
  engine::Template* t = Build("board:\n  . .\nend\npieces:\n  P E\nend\nlegend:\n  P = soldier/player\n"
                              "  E = soldier/enemy facing=W\nend\n",
                              "1-06");
  ASSERT_NE(t, nullptr);
  World().Store().SetString("LevelSaves_Level 1-06", "0--");
  level = World().Instantiate(*t);
  level->SetActive(false);  // put away before its first frame
  EXPECT_EQ(World().Store().GetString("LevelSaves_Level 1-06"), "0--");
  level->SetActive(true);
  World().RunFrames(1);
  EXPECT_FALSE(EnemySoldier()->CanDrop());
}

TEST_F(LevelReplay, ACollectedKeyStaysHidden) {
  content.Write("templates/pieces/key.json", R"({"type": "Template", "root": {"name": "Key",
      "components": [{"type": "TestKey"}]}})");
  content.Write("settings/pieces.json", R"({"type": "PiecesData", "pieces": ["templates/pieces/soldier/player",
      "templates/pieces/soldier/enemy", "templates/pieces/key"]})");
  FollowTurns();
  engine::Template* t = Build(R"(board:
  . . .
  . . .
  . . .
end
pieces:
  . . E
  K . .
  P . .
end
legend:
  P = soldier/player facing=N
  E = soldier/enemy facing=E
  K = key
end
)",
                              "1-08");
  ASSERT_NE(t, nullptr);
  level = World().Instantiate(*t);
  Asset<engine::VoidEventChannel>("channels/onLevelStart")->Raise();
  auto* keys = Find<game::CollectibleManager>();
  ASSERT_EQ(keys->pieces.size(), 1u);
  game::CollectiblePiece* key = keys->pieces[0].Get();
  EXPECT_EQ(keys->coords[0], glm::ivec2(0, 1));
  EXPECT_EQ(Board()->GetCell({0, 1})->Occupant(), nullptr);  // a key holds no cell
  ASSERT_TRUE(RunUntilPlayerTurn());
  Swipe(Direction::N);  // the soldier walks onto the key
  ASSERT_TRUE(World().RunUntil([&] { return key->Collected(); }, 300));
  EXPECT_FALSE(key->GetObject().ActiveSelf());

  World().Destroy(level);
  World().RunFrames(1);
  level = World().Instantiate(*t);
  World().RunFrames(1);
  game::CollectiblePiece* again = Find<game::CollectibleManager>()->pieces[0].Get();
  EXPECT_TRUE(again->Collected());
  EXPECT_FALSE(again->GetObject().ActiveSelf());
}

}  // namespace level_save_test
