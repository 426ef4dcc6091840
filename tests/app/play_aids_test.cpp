// What the game shows and keeps to help a player read and replay levels: the enemies' next moves,
// the pieces' side rules, the player's display and speed choices, and the level map's stars and
// replays, played on the shipped game.
#include <gtest/gtest.h>

#include "app/common/Campaign.h"
#include "app/common/LevelPlayer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/FindInScenes.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_GameState.h"
#include "framework/levels/VL_LevelManager.h"
#include "game/board/Chessboard.h"
#include "game/hud/BoardOverlays.h"
#include "game/hud/PlaySettings.h"
#include "game/meta/LevelMap.h"
#include "game/pieces/SoldierPiece.h"
#include "game/turns/AIArmy.h"
#include "game/turns/AnimationSpeed.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/PlayerArmy.h"
#include "support/ShippedContent.h"

namespace play_aids_test {

using app::LevelOutcome;
using game::Direction;
namespace dx = game::DirectionExtensions;

struct Played {
  engine::World world{testing_support::ShippedContentConfig()};
  app::LevelPlayer player{world};

  bool Start(int level) {
    std::string error;
    const bool ok = player.Start(level, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  void Swipe(Direction d) {
    std::string error;
    EXPECT_TRUE(player.Swipe(d, error)) << error;
  }
  template <class T>
  T* InLevel() {
    return player.Loop() ? player.Loop()->GetObject().GetComponentInChildren<T>() : nullptr;
  }
  template <class T>
  T* Asset(const std::string& path) {
    return world.Assets().Load<T>(path);
  }
};

// The way an arrow points, read on the board plane.
Direction Pointing(const game::EnemyIntent::Arrow& a) { return dx::ToDirection(a.to - a.from); }

// Level 3's patrols: one enemy walks north and back, the other east and back, so the arrows
// turn round after the first swipe; each arrow points where its enemy then goes.
TEST(EnemyIntent, EachEnemysArrowPointsTheWayItsPatternTakesItThisTurn) {
  Played game;
  ASSERT_TRUE(game.Start(3));
  auto* intent = game.InLevel<game::EnemyIntent>();
  auto* enemies = game.InLevel<game::AIArmy>();
  ASSERT_TRUE(intent && enemies);
  struct Step {
    Direction swipe;
    Direction first, second;  // by the enemies' order in their army
  };
  const Step steps[] = {{Direction::E, Direction::S, Direction::W}, {Direction::N, Direction::N, Direction::E}};
  auto arrows = intent->Arrows();
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_EQ(Pointing(arrows[0]), Direction::N);
  EXPECT_EQ(Pointing(arrows[1]), Direction::E);
  game.world.RunFrames(2);
  EXPECT_EQ(intent->Shown(), 2u);
  for (const Step& step : steps) {
    std::vector<glm::ivec2> before;
    for (auto& s : enemies->pieces) before.push_back(s->Cell()->Coords());
    const auto predicted = intent->Arrows();
    game.Swipe(step.swipe);
    ASSERT_EQ(game.player.Outcome(), LevelOutcome::Unfinished);
    // Where an enemy moved, it moved the way its arrow pointed.
    for (size_t i = 0; i < before.size(); ++i) {
      const glm::ivec2 moved = enemies->pieces[i]->Cell()->Coords() - before[i];
      if (moved != glm::ivec2(0)) {
        EXPECT_EQ(dx::ToDirection(moved), Pointing(predicted[i])) << "enemy " << i;
      }
    }
    arrows = intent->Arrows();
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(Pointing(arrows[0]), step.first);
    EXPECT_EQ(Pointing(arrows[1]), step.second);
  }
}

// The marks follow the switch: none while it is off, marks on every piece's sides while it is
// on, gone again once it is off.
TEST(SideGlyphs, AppearAndGoWithTheSwitch) {
  Played game;
  ASSERT_TRUE(game.Start(5));  // soldiers, blocks and a bouncing wall
  auto* glyphs = game.InLevel<game::SideGlyphs>();
  auto* show = game.Asset<engine::Variable<bool>>("variables/sideGlyphsOn");
  ASSERT_TRUE(glyphs && show);
  game.world.RunFrames(2);
  EXPECT_EQ(glyphs->MarksShown(), 0u);
  show->SetValue(true);
  game.world.RunFrames(2);
  // Six pieces, four sides each, every mark at least one bar and its underlay.
  EXPECT_GE(glyphs->MarksShown(), 6u * 4u * 2u);
  engine::Object* marks = glyphs->Marks();
  ASSERT_NE(marks, nullptr);
  auto visible = [&] {
    size_t n = 0;
    for (size_t i = 0; i < marks->ChildCount(); ++i) n += marks->Child(i)->ActiveSelf();
    return n;
  };
  EXPECT_EQ(visible(), glyphs->MarksShown());
  show->SetValue(false);
  game.world.RunFrames(2);
  EXPECT_EQ(visible(), 0u);
}

// Each side reads the rule a bullet arriving there meets, whichever way the piece faces.
TEST(SideGlyphs, ReadEachSidesRuleRelativeToTheFacing) {
  Played game;
  ASSERT_TRUE(game.Start(5));
  game::SoldierPiece* soldier = nullptr;
  for (auto& s : game.InLevel<game::AIArmy>()->pieces) soldier = s.Get();
  ASSERT_NE(soldier, nullptr);
  soldier->frontBulletHandle = game::BulletHandleMode::Block;
  soldier->backBulletHandle = game::BulletHandleMode::DeflectBack;
  soldier->leftBulletHandle = game::BulletHandleMode::DeflectClockwise;
  soldier->rightBulletHandle = game::BulletHandleMode::Ignore;
  using M = game::BulletHandleMode;
  struct Case {
    Direction facing;
    M north, east, south, west;
  };
  const Case cases[] = {
      {Direction::N, M::Block, M::Ignore, M::DeflectBack, M::DeflectClockwise},
      {Direction::E, M::DeflectClockwise, M::Block, M::Ignore, M::DeflectBack},
      {Direction::W, M::Ignore, M::DeflectBack, M::DeflectClockwise, M::Block},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(dx::Letter(c.facing));
    soldier->SetFacing(c.facing);
    EXPECT_EQ(game::SideGlyphs::ModeOnSide(*soldier, Direction::N), c.north);
    EXPECT_EQ(game::SideGlyphs::ModeOnSide(*soldier, Direction::E), c.east);
    EXPECT_EQ(game::SideGlyphs::ModeOnSide(*soldier, Direction::S), c.south);
    EXPECT_EQ(game::SideGlyphs::ModeOnSide(*soldier, Direction::W), c.west);
  }
}

// The choices are read from the store at start and written back when changed; a stored speed
// out of range reads as the nearest one.
TEST(PlaySettings, AreStoredWhenChangedAndRestoredAtStart) {
  {
    Played game;
    ASSERT_TRUE(game.Start(1));
    EXPECT_FALSE(game.world.Store().HasKey(game::PlaySettings::glyphsKey));  // nothing written unasked
    game.Asset<engine::Variable<bool>>("variables/sideGlyphsOn")->SetValue(true);
    game.Asset<engine::Variable<bool>>("variables/safePaletteOn")->SetValue(true);
    auto* settings = engine::FindInLoadedScenes<game::PlaySettings>(game.world);
    ASSERT_NE(settings, nullptr);
    settings->CycleAnimationSpeed();
    settings->CycleAnimationSpeed();
    game.world.RunFrames(1);
    EXPECT_EQ(game.world.Store().GetInt(game::PlaySettings::glyphsKey, -1), 1);
    EXPECT_EQ(game.world.Store().GetInt(game::PlaySettings::paletteKey, -1), 1);
    EXPECT_EQ(game.world.Store().GetInt(game::PlaySettings::speedKey, -1), 2);
    settings->CycleAnimationSpeed();  // past the last speed: back to the first
    game.world.RunFrames(1);
    EXPECT_EQ(game.world.Store().GetInt(game::PlaySettings::speedKey, -1), 0);
  }
  struct Stored {
    int glyphs, palette, speed;
    bool glyphsOn, paletteOn;
    int speedStep;
  };
  for (const Stored& s : {Stored{1, 0, 1, true, false, 1}, Stored{0, 1, 9, false, true, 2}, Stored{7, 1, -3, false, true, 0}}) {
    Played game;
    game.world.Store().SetInt(game::PlaySettings::glyphsKey, s.glyphs);
    game.world.Store().SetInt(game::PlaySettings::paletteKey, s.palette);
    game.world.Store().SetInt(game::PlaySettings::speedKey, s.speed);
    ASSERT_TRUE(game.Start(1));
    EXPECT_EQ(game.Asset<engine::Variable<bool>>("variables/sideGlyphsOn")->Value(), s.glyphsOn);
    EXPECT_EQ(game.Asset<engine::Variable<bool>>("variables/safePaletteOn")->Value(), s.paletteOn);
    EXPECT_EQ(game.Asset<engine::Variable<int>>("variables/animationSpeed")->Value(), s.speedStep);
  }
}

// The safe palette repaints the armies' shared materials and gives the authored colours back.
TEST(PaletteSwap, RepaintsTheArmiesAndPutsTheirColoursBack) {
  Played game;
  ASSERT_TRUE(game.Start(1));
  auto* blue = game.Asset<engine::Material>("materials/pieces/playerBlue");
  auto* red = game.Asset<engine::Material>("materials/pieces/enemyRed");
  const glm::vec4 authoredBlue = blue->color, authoredRed = red->color;
  auto* use = game.Asset<engine::Variable<bool>>("variables/safePaletteOn");
  use->SetValue(true);
  game.world.RunFrames(1);
  EXPECT_NE(blue->color, authoredBlue);
  EXPECT_NE(red->color, authoredRed);
  use->SetValue(false);
  game.world.RunFrames(1);
  EXPECT_EQ(blue->color, authoredBlue);
  EXPECT_EQ(red->color, authoredRed);
}

// Faster turns change only the clock: every level's solution plays to the same boards at 2x,
// the clock runs at 2x during the turns and at 1x while the game waits for a swipe.
TEST(AnimationSpeed, FasterTurnsPlayEveryLevelTheSameWay) {
  std::vector<app::CampaignLevel> levels;
  {
    engine::World world(testing_support::ShippedContentConfig());
    levels = app::CampaignLevels(world);
  }
  for (const app::CampaignLevel& level : levels) {
    SCOPED_TRACE(level.path);
    engine::World normal(testing_support::ShippedContentConfig());
    const app::LevelRun expected = app::PlayLevel(normal, level.number, level.Solution());
    engine::World fast(testing_support::ShippedContentConfig());
    fast.Store().SetInt(game::PlaySettings::speedKey, 2);
    const app::LevelRun run = app::PlayLevel(fast, level.number, level.Solution());
    EXPECT_EQ(run.outcome, expected.outcome);
    EXPECT_EQ(run.boards, expected.boards);
  }
  Played game;
  game.world.Store().SetInt(game::PlaySettings::speedKey, 2);
  ASSERT_TRUE(game.Start(3));
  game.world.Step(1.0f / 60);
  EXPECT_EQ(game.world.GetTime().timeScale, 1.0f);  // waiting for the first swipe
  auto* army = game.InLevel<game::PlayerArmy>();
  ASSERT_NE(army, nullptr);
  // A swipe east by touch, then the turn stepped frame by frame.
  engine::Camera* camera = engine::Camera::Main(game.world);
  ASSERT_NE(camera, nullptr);
  auto screen = [&](glm::vec3 p) {
    const glm::vec3 q = camera->WorldToScreenPoint(p);
    return glm::vec2(q.x, q.y);
  };
  game.world.GetInput().PointerDown(0, screen({0, 0, 0}));
  game.world.Step(1.0f / 60);
  game.world.GetInput().PointerUp(0, screen({1.5f, 0, 0}));
  float fastest = 0;
  for (int frame = 0; frame < 600 && (frame < 2 || !army->WaitingForMove()); ++frame) {
    game.world.Step(1.0f / 60);
    fastest = std::max(fastest, game.world.GetTime().timeScale);
  }
  EXPECT_TRUE(army->WaitingForMove());
  EXPECT_EQ(fastest, 2.0f);
  game.world.Step(1.0f / 60);
  EXPECT_EQ(game.world.GetTime().timeScale, 1.0f);  // waiting again: the clock is its own
}

// A win keeps its best stars per level, never lowered; a won level replayed from the map leaves
// the stored progress alone, its win included, and the level after the replay is the stored one.
TEST(LevelMap, KeepsBestStarsAndReplaysAWonLevelWithoutTouchingTheProgress) {
  std::vector<app::CampaignLevel> levels;
  {
    engine::World world(testing_support::ShippedContentConfig());
    levels = app::CampaignLevels(world);
  }
  ASSERT_GE(levels.size(), 3u);
  const app::CampaignLevel& first = levels[1];
  Played game;
  ASSERT_TRUE(game.Start(first.number));
  for (Direction d : first.Solution()) game.Swipe(d);
  ASSERT_EQ(game.player.Outcome(), LevelOutcome::Won);
  auto* map = engine::FindInLoadedScenes<game::LevelMap>(game.world);
  auto* manager = engine::FindInLoadedScenes<Vorlund::VL_LevelManager>(game.world);
  ASSERT_TRUE(map && manager);
  engine::KeyValueStore& store = game.world.Store();
  const std::string key = game::LevelMap::StarsKey("Level " + first.path.substr(first.path.find('/') + 1));
  EXPECT_EQ(store.GetInt(key, -1), 3) << key;
  EXPECT_EQ(map->BestStars(first.number), 3);
  EXPECT_EQ(store.GetInt(Vorlund::VL_LevelManager::currentLevelKey, -1), first.number + 1);
  EXPECT_TRUE(map->CanPlay(first.number));
  EXPECT_TRUE(map->CanPlay(first.number + 1));
  EXPECT_FALSE(map->CanPlay(first.number + 2));  // not reached yet

  // A poorer win later does not lower the best.
  game.Asset<engine::Variable<int>>("variables/starsEarned")->SetValue(1);
  map->RecordWin();
  EXPECT_EQ(map->BestStars(first.number), 3);

  // The map opens over the win screen and replays the first level.
  game.Asset<engine::VoidEventChannel>("channels/hud/requestLevelMap")->Raise();
  EXPECT_TRUE(map->IsOpen());
  map->Play(first.number + 2);  // locked: nothing happens
  EXPECT_TRUE(map->IsOpen());
  map->Play(first.number);
  EXPECT_FALSE(map->IsOpen());
  EXPECT_TRUE(manager->Replaying());
  {
    app::LevelPlayer replay(game.world);
    std::string error;
    ASSERT_TRUE(replay.Start(first.number, error, true)) << error;
    EXPECT_EQ(store.GetInt(Vorlund::VL_LevelManager::currentLevelKey, -1), first.number + 1);
    for (Direction d : first.Solution()) ASSERT_TRUE(replay.Swipe(d, error)) << error;
    EXPECT_EQ(replay.Outcome(), LevelOutcome::Won);
    EXPECT_EQ(store.GetInt(Vorlund::VL_LevelManager::currentLevelKey, -1), first.number + 1);
  }
  // Next after a replay: the level the progress stands at.
  game.Asset<engine::VoidEventChannel>("channels/requestNextLevel")->Raise();
  auto* index = game.Asset<engine::Variable<int>>("variables/currentLevelIndex");
  ASSERT_TRUE(game.world.RunUntil([&] { return index->Value() == first.number + 1 && !manager->IsLoading(); }, 600));
  EXPECT_FALSE(manager->Replaying());
  EXPECT_EQ(store.GetInt(Vorlund::VL_LevelManager::currentLevelKey, -1), first.number + 1);
}

}  // namespace play_aids_test
