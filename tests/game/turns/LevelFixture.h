#pragma once
// Levels played in a world: a copy of the shipped content (the level frame, the board, the
// soldier and wall templates) in a temporary folder that a test may add to, levels built from
// level-file text, a camera over the board and swipes given as touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/render/Camera.h"
#include "framework/FrameworkTypes.h"
#include "framework/levels/VL_GameState.h"
#include "game/GameTypes.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/CollectiblePiece.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelFile.h"
#include "game/pieces/SoldierPiece.h"
#include "game/turns/AIArmy.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/ObstacleManager.h"
#include "game/turns/PlayerArmy.h"
#include "services/ServicesTypes.h"
#include "support/TestWorld.h"

namespace turns_test {

using game::Direction;

// A key that is picked up at once.
class TestKey : public game::CollectiblePiece {
 protected:
  void OnCollect() override {
    SetCollected(true);
    GetObject().SetActive(false);
  }
};

inline std::shared_ptr<const engine::TypeRegistry> TurnTestTypes() {
  static const std::shared_ptr<const engine::TypeRegistry> registry = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    Vorlund::RegisterFrameworkTypes(*r);
    services::RegisterServicesTypes(*r);
    game::RegisterGameTypes(*r);
    engine::RegisterClass<TestKey, game::CollectiblePiece>(*r, "TestKey");
    return r;
  }();
  return registry;
}

// A copy of the shipped content that a test can add files to before the world starts.
class ContentCopy {
 public:
  ContentCopy() {
    std::filesystem::copy(SQUAD_CONTENT_DIR, dir_.Path(), std::filesystem::copy_options::recursive);
  }
  void Write(const std::string& relative, const std::string& text) const { dir_.Write(relative, text); }
  const std::filesystem::path& Path() const { return dir_.Path(); }

 private:
  testing_support::TempDir dir_;
};

inline engine::WorldConfig LevelConfig(const std::filesystem::path& content) {
  engine::WorldConfig config = testing_support::QuietConfig();
  config.contentDir = content;
  config.types = TurnTestTypes();
  return config;
}

inline std::string JoinErrors(const std::vector<std::string>& errors) {
  std::string all;
  for (auto& e : errors) all += e + "\n";
  return all;
}

class LevelTest : public ::testing::Test {
 protected:
  ContentCopy content;
  std::unique_ptr<engine::World> world;
  engine::Object* level = nullptr;
  std::vector<std::unique_ptr<engine::Template>> built;

  // The world starts on first use, so that a test can add content first.
  engine::World& World() {
    if (!world) {
      world = std::make_unique<engine::World>(LevelConfig(content.Path()));
      // A level under way: the energy starter lets every move through without charging.
      Asset<engine::Variable<Vorlund::VL_GameState>>("variables/gameState")->SetValue(Vorlund::VL_GameState::Playing);
      engine::Object* camera = world->CreateObject("Main Camera");
      camera->SetTag("MainCamera");
      camera->GetTransform().SetPositionAndRotation({2, 9, -5}, engine::EulerDegrees({55, 0, 0}));
      camera->AddComponent<engine::Camera>();
    }
    return *world;
  }

  template <class T>
  T* Asset(const std::string& path) {
    auto* asset = World().Assets().Load<T>(path);
    EXPECT_NE(asset, nullptr) << path;
    return asset;
  }

  // A level template from level-file text; fails the test on errors.
  engine::Template* Build(const std::string& text, const std::string& name = "t-01") {
    const game::LevelParseResult parsed = game::ParseLevelFile(text, "content/levels/" + name + ".level");
    EXPECT_TRUE(parsed.Ok()) << JoinErrors(parsed.errors);
    game::LevelBuildResult result = game::LevelBuilder::Build(World(), parsed.level, name);
    EXPECT_TRUE(result.Ok()) << JoinErrors(result.errors);
    if (!result.level) return nullptr;
    built.push_back(std::move(result.level));
    return built.back().get();
  }

  // Builds and instantiates a level; the loop starts as the level manager would start it.
  engine::Object* Play(const std::string& text, bool start = true) {
    engine::Template* t = Build(text);
    if (!t) return nullptr;
    level = World().Instantiate(*t);
    if (start) Asset<engine::VoidEventChannel>("channels/onLevelStart")->Raise();
    return level;
  }

  template <class T>
  T* Find() const {
    return level ? level->GetComponentInChildren<T>() : nullptr;
  }
  game::CoreLoopManager* Loop() const { return Find<game::CoreLoopManager>(); }
  game::PlayerArmy* Player() const { return Find<game::PlayerArmy>(); }
  game::AIArmy* Enemy() const { return Find<game::AIArmy>(); }
  game::Chessboard* Board() const { return Find<game::Chessboard>(); }
  game::SoldierPiece* PlayerSoldier(size_t i = 0) const { return Player()->pieces.at(i).Get(); }
  game::SoldierPiece* EnemySoldier(size_t i = 0) const { return Enemy()->pieces.at(i).Get(); }
  static glm::ivec2 CoordsOf(const game::ChessboardPiece* piece) {
    return piece && piece->Cell() ? piece->Cell()->Coords() : glm::ivec2(-99);
  }

  glm::vec2 Screen(const glm::vec3& point) {
    const glm::vec3 s = engine::Camera::Main(World())->WorldToScreenPoint(point);
    return {s.x, s.y};
  }
  // A finger put down on one point of the board and lifted on another, a frame apart.
  void Swipe(const glm::vec3& from, const glm::vec3& to, int id = 0) {
    engine::Input& input = World().GetInput();
    input.PointerDown(id, Screen(from));
    World().Step(1.0f / 60);
    input.PointerMove(id, Screen(to));
    input.PointerUp(id, Screen(to));
    World().Step(1.0f / 60);
  }
  void Swipe(Direction d, const glm::vec3& from = {1, 0, 1}) {
    Swipe(from, from + game::DirectionExtensions::WorldDirection(d));
  }

  // The loop waits for the player's swipe: the player's turn has begun and no move was made yet.
  bool WaitingForPlayer() {
    game::CoreLoopManager* loop = Loop();
    return loop && loop->Playing() && turnFaction && turnFaction == Player()->faction && Moves() == movesAtTurn;
  }
  // Steps until the player's army waits for a swipe (or maxFrames pass).
  bool RunUntilPlayerTurn(int maxFrames = 2000) {
    return World().RunUntil([&] { return WaitingForPlayer(); }, maxFrames);
  }
  int Moves() { return Asset<engine::Variable<int>>("variables/playerMoves")->Value(); }

  // Follows the turn changes of the loop; call before Play.
  void FollowTurns() {
    auto* channel = Asset<engine::EventChannel<game::Faction*>>("channels/turns/onTurnChange");
    channel->Register(this, &turnFaction, [this](game::Faction* const& f) {
      turnFaction = f;
      turns.push_back(f);
      movesAtTurn = Moves();
    });
  }
  game::Faction* turnFaction = nullptr;
  std::vector<game::Faction*> turns;
  int movesAtTurn = -1;

  void TearDown() override {
    if (world)
      if (auto* channel = world->Assets().Load<engine::EventChannel<game::Faction*>>("channels/turns/onTurnChange"))
        channel->UnregisterAllOf(this);
  }
};

}  // namespace turns_test
