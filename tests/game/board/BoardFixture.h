#pragma once
// Shared set-up of the board tests: a world whose registry knows the game's classes and a few
// test pieces, cell and border templates built in code, and helpers to put pieces on cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"
#include "game/board/ChessboardData.h"
#include "game/board/CollectiblePiece.h"
#include "game/board/ConveyorBeltCell.h"
#include "game/board/IKillablePiece.h"
#include "support/TestWorld.h"

namespace board_test {

using game::Direction;

// Every kill of a TestKillable in one world, in order.
struct KillRecord : engine::System {
  using engine::System::System;
  struct Entry {
    std::string name;
    Direction direction;
  };
  std::vector<Entry> kills;
};

// A piece that can be killed (a soldier or a box, as far as the board cares): it records the
// kill, leaves its cell and is destroyed at the end of the frame.
class TestKillable : public game::BulletHandlerPiece, public game::IKillablePiece {
 public:
  void Kill(Direction d) override {
    GetWorld().Get<KillRecord>().kills.push_back({GetObject().Name(), d});
    if (game::Cell* c = Cell()) c->ClearOccupant();
    GetWorld().Destroy(&GetObject());
  }
};

// Records the reactions the side rules ask for.
class ReactingPiece : public game::BulletHandlerPiece {
 public:
  struct Reaction {
    Direction direction;
    game::BulletHandleMode mode;
  };
  std::vector<Reaction> reactions;
  void OnBulletInteraction(Direction d, game::BulletHandleMode mode) override { reactions.push_back({d, mode}); }
};

// A pickup that succeeds only while accept is set.
class TestCollectible : public game::CollectiblePiece {
 public:
  bool accept = true;
  int onCollectCalls = 0;

 protected:
  void OnCollect() override {
    ++onCollectCalls;
    if (accept) SetCollected(true);
  }
};

struct TestAsset : engine::Asset {};

inline std::shared_ptr<const engine::TypeRegistry> BoardTestTypes() {
  static const std::shared_ptr<const engine::TypeRegistry> registry = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    Vorlund::RegisterFrameworkTypes(*r);
    game::RegisterGameTypes(*r);
    engine::RegisterClass<TestKillable, game::BulletHandlerPiece>(*r, "TestKillable");
    engine::RegisterClass<ReactingPiece, game::BulletHandlerPiece>(*r, "ReactingPiece");
    engine::RegisterClass<TestCollectible, game::CollectiblePiece>(*r, "TestCollectible");
    return r;
  }();
  return registry;
}

inline engine::WorldConfig BoardConfig() {
  engine::WorldConfig config = testing_support::QuietConfig();
  config.types = BoardTestTypes();
  return config;
}

class BoardTest : public ::testing::Test {
 protected:
  engine::World world{BoardConfig()};
  engine::Log& log = world.GetLog();
  game::ChessboardData* data = world.Assets().Create<game::ChessboardData>("boards/data");
  game::Mesh* straightMesh = world.Assets().Create<engine::Mesh>("meshes/straight");
  game::Mesh* leftMesh = world.Assets().Create<engine::Mesh>("meshes/left");
  game::Mesh* rightMesh = world.Assets().Create<engine::Mesh>("meshes/right");
  game::Mesh* startMesh = world.Assets().Create<engine::Mesh>("meshes/start");
  game::Mesh* endMesh = world.Assets().Create<engine::Mesh>("meshes/end");

  void SetUp() override {
    data->cellTypes.push_back({"Floor", CellTemplate("WhiteCell", false), CellTemplate("BlackCell", false)});
    data->cellTypes.push_back({"Belt", CellTemplate("WhiteBelt", true), CellTemplate("BlackBelt", true)});
    data->borderFlat = PieceTemplate("Flat");
    data->borderInCorner = PieceTemplate("InCorner");
    data->borderOutCorner = PieceTemplate("OutCorner");
    data->specialCells.push_back(PieceTemplate("Pillar"));
  }

  // A cell template: the cell and its renderer on the root; a belt shows its model on a child.
  engine::Template* CellTemplate(const std::string& name, bool belt) {
    auto* t = world.Assets().Create<engine::Template>("templates/" + name);
    engine::Object& root = t->CreateRoot(world, name);
    game::Cell* cell = nullptr;
    if (belt) {
      auto* b = root.AddComponent<game::ConveyorBeltCell>();
      engine::Object* model = world.CreateObject("Model", &root);
      b->filter = model->AddComponent<engine::MeshFilter>();
      b->straightMesh = straightMesh;
      b->leftMesh = leftMesh;
      b->rightMesh = rightMesh;
      b->startMesh = startMesh;
      b->endMesh = endMesh;
      cell = b;
    } else {
      cell = root.AddComponent<game::Cell>();
    }
    cell->SetCellRenderer(root.AddComponent<engine::MeshRenderer>());
    return t;
  }

  // A template of a plain object with a renderer one level down (border pieces, special cells).
  engine::Template* PieceTemplate(const std::string& name) {
    auto* t = world.Assets().Create<engine::Template>("templates/" + name);
    engine::Object& root = t->CreateRoot(world, name);
    world.CreateObject("Mesh", &root)->AddComponent<engine::MeshRenderer>();
    return t;
  }

  // A running board in the active scene.
  game::Chessboard* LiveBoard(const std::string& name = "Board") {
    auto* board = world.CreateObject(name)->AddComponent<game::Chessboard>();
    board->chessboardData = data;
    return board;
  }

  // A board on the prototype of a level template (never runs).
  game::Chessboard* PrototypeBoard(engine::Template*& level) {
    level = world.Assets().Create<engine::Template>("levels/level");
    engine::Object& root = level->CreateRoot(world, "Level");
    auto* board = world.CreateObject("Board", &root)->AddComponent<game::Chessboard>();
    board->chessboardData = data;
    return board;
  }

  // A running piece standing on cell, facing facing.
  template <class T>
  T* PutPiece(game::Cell* cell, const std::string& name, Direction facing = Direction::N) {
    engine::Object* o = world.CreateObject(name);
    T* piece = o->AddComponent<T>();
    piece->SetChessboard(cell ? cell->Chessboard() : nullptr);
    piece->SetFacing(facing);
    if (cell) {
      o->GetTransform().SetPosition(cell->Position());
      cell->SetOccupant(piece);
    }
    return piece;
  }

  const std::vector<KillRecord::Entry>& Kills() { return world.Get<KillRecord>().kills; }
};

inline bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::length(a - b) <= eps; }
inline bool SameRotation(const glm::quat& a, const glm::quat& b, float eps = 1e-4f) {
  return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= eps;
}

}  // namespace board_test
