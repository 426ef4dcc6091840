#pragma once
// Shared set-up of the obstacle, flying and turret tests: the soldier fixture's board and
// soldiers, plus walls, boxes and flyers built in code the way their templates build them.
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "engine/content/Template.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/pieces/BouncingWall.h"
#include "game/pieces/FlyingMovement.h"
#include "game/pieces/RailWall.h"
#include "game/pieces/UpDownWall.h"
#include "game/pieces/WoodenBox.h"

namespace obstacle_test {

using game::BulletHandleMode;
using game::Direction;
using soldier_test::kFrame;
using soldier_test::Soldier;
using soldier_test::SoldierOptions;

// Sets every side of piece to the same rule.
inline void AllSides(game::BulletHandlerPiece* piece, BulletHandleMode mode) {
  piece->frontBulletHandle = piece->backBulletHandle = piece->leftBulletHandle = piece->rightBulletHandle = mode;
}

class ObstacleTest : public soldier_test::SoldierTest {
 protected:
  // A piece of type T on the cell at coords (or on no cell), built inactive and switched on
  // once its parts are in place, with a child "Block" that the walls move or turn.
  template <class T>
  T* Obstacle(glm::ivec2 coords, const std::string& name, Direction facing, engine::Object** block = nullptr) {
    engine::Object* root = world.CreateObject(name);
    root->SetActive(false);
    engine::Object* part = world.CreateObject("Block", root);
    T* piece = root->AddComponent<T>();
    piece->SetChessboard(board);
    piece->SetFacing(facing);
    if (game::Cell* cell = At(coords)) {
      root->GetTransform().SetPosition(cell->Position());
      cell->SetOccupant(piece);
    }
    if (block) *block = part;
    return piece;
  }
  static void SwitchOn(game::ChessboardPiece* piece) { piece->GetObject().SetActive(true); }

  // Idle, then one state per hit trigger, entered from any state.
  engine::AnimatorController* wallController = [this] {
    auto* c = world.Assets().Create<engine::AnimatorController>("animators/bouncingWall");
    c->states.push_back({"Idle", 1, true});
    for (const char* name : {"Hit", "HitBack"}) {
      c->parameters.push_back({name, engine::AnimatorParameterType::Trigger});
      c->states.push_back({name, 1, true});
      engine::AnimatorTransition t;
      t.to = name;
      t.conditions.push_back({name});
      t.duration = 0;
      t.canTransitionToSelf = true;
      c->transitions.push_back(t);
    }
    return c;
  }();

  struct Bouncer {
    game::BouncingWall* wall = nullptr;
    engine::Animator* animator = nullptr;
    soldier_test::StateLog* log = nullptr;
    engine::Object* pivot = nullptr;
    game::BouncingWall* operator->() const { return wall; }
    // The hit animations it played, in order.
    const std::vector<std::string>& Played() const { return log->States(); }
  };
  Bouncer MakeBouncingWall(glm::ivec2 coords, Direction facing, bool rotate = false,
                           BulletHandleMode every = BulletHandleMode::Block) {
    Bouncer b;
    b.wall = Obstacle<game::BouncingWall>(coords, "bouncer", facing, &b.pivot);
    AllSides(b.wall, every);
    b.animator = b.pivot->AddComponent<engine::Animator>();
    b.animator->controller = wallController;
    b.log = b.pivot->AddComponent<soldier_test::StateLog>();
    b.log->animator = b.animator;
    b.wall->animator = b.animator;
    b.wall->pivot = b.pivot;
    b.wall->rotate = rotate;
    b.wall->rotationDuration = 0.5f;
    SwitchOn(b.wall);
    return b;
  }

  // A soldier that flies; stepDuration is per cell of flight.
  Soldier MakeFlyer(glm::ivec2 coords, const std::string& name, Direction facing, game::Faction* faction,
                    game::FlyingMovement** flying) {
    SoldierOptions o;
    o.faction = faction;
    o.move = SoldierOptions::Move::None;
    o.shooting = false;
    o.rotation = false;
    Soldier s = MakeSoldier(coords, name, facing, o);
    auto* f = s.piece->GetObject().AddComponent<game::FlyingMovement>();
    f->stepDuration = 0.25f;
    f->takeOffTime = 0.2f;
    f->height = 0.5f;
    f->enterCellEvent = moveEntered;
    s.piece->movement = f;
    s.piece->hitOffsets.front = 0.2f;
    *flying = f;
    return s;
  }

  // A shooter that only shoots, with every side taking hits.
  Soldier Shooter(glm::ivec2 coords, const std::string& name, Direction facing, game::Faction* faction = nullptr) {
    SoldierOptions o;
    o.faction = faction ? faction : player;
    o.move = SoldierOptions::Move::None;
    o.rotation = false;
    return MakeSoldier(coords, name, facing, o);
  }

  // A pool of an empty effect template.
  Vorlund::VL_PoolObject* EffectPool(const std::string& name) {
    auto* t = world.Assets().Create<engine::Template>("templates/" + name);
    t->CreateRoot(world, name);
    auto* pool = world.Assets().Create<Vorlund::VL_PoolObject>("pools/" + name);
    pool->SetTemplate(t);
    return pool;
  }

  // Plays the obstacle's turn and steps until it completes; returns the frames taken.
  int ObstacleTurn(game::ActiveObstaclePiece* piece, int maxFrames = 600) {
    int completed = 0;
    piece->PlayBehaviour([&completed] { ++completed; });
    int frames = 0;
    while (completed == 0 && frames < maxFrames) {
      world.Step(kFrame);
      ++frames;
    }
    EXPECT_EQ(completed, 1);
    return frames;
  }
};

}  // namespace obstacle_test
