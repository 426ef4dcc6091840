#pragma once
// Shared set-up of the soldier tests: a running board of floor cells, soldiers built in code
// with their behaviours and a small body (animator, renderer, rigid body), factions, channels
// that count what they hear, and helpers that play a behaviour and step frames until it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/events/Action.h"
#include "engine/events/EventChannel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/board/Faction.h"
#include "game/board/BoardFixture.h"
#include "game/pieces/DefaultShooting.h"
#include "game/pieces/JumpMovement.h"
#include "game/pieces/RotationBehavior.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/WalkMovement.h"

namespace soldier_test {

using board_test::Near;
using game::BulletHandleMode;
using game::Cell;
using game::Direction;
using game::SoldierGraphics;
using game::SoldierPiece;

constexpr float kFrame = 1.0f / 60.0f;

// Counts the points it is run with (a drop spawner as far as soldiers care).
class CountingPointAction : public engine::PointAction {
 public:
  std::vector<glm::vec3> points;
  void Do(const glm::vec3& p) override { points.push_back(p); }
};

// A piece whose reaction to a bullet lasts a while: it blocks and keeps InteractingWithBullet
// set for reactionSeconds of game time.
class SlowReactingWall : public game::BulletHandlerPiece {
 public:
  float reactionSeconds = 0.5f;
  int reactions = 0;
  void OnBulletInteraction(Direction, BulletHandleMode) override {
    ++reactions;
    SetInteractingWithBullet(true);
    Invoke("done", reactionSeconds, [this] { SetInteractingWithBullet(false); });
  }
};

// The states an animator went through, read once per frame (each is read in the frame after
// the animator entered it; States() reads the current one too).
class StateLog : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  std::vector<std::string> states;
  void Record() {
    if (!animator) return;
    const std::string& now = animator->CurrentState();
    if (seen_ && now != last_) states.push_back(now);
    last_ = now;
    seen_ = true;
  }
  const std::vector<std::string>& States() {
    Record();
    return states;
  }
  void Clear() {
    Record();
    states.clear();
  }

 protected:
  void Update() override { Record(); }

 private:
  std::string last_;
  bool seen_ = false;
};

// Everything one channel heard, in order.
template <class T>
struct Heard {
  std::vector<T> values;
  size_t Count() const { return values.size(); }
};

struct SoldierOptions {
  game::Faction* faction = nullptr;
  int health = 1;
  enum class Move { None, Walk, Jump } move = Move::Walk;
  int movementSteps = 1;
  bool rotation = true;
  bool shooting = true;
  BulletHandleMode front = BulletHandleMode::TakeHit;
  BulletHandleMode back = BulletHandleMode::TakeHit;
  BulletHandleMode left = BulletHandleMode::TakeHit;
  BulletHandleMode right = BulletHandleMode::TakeHit;
  float stepDuration = 0.25f;
};

// The parts of one soldier built by the fixture.
struct Soldier {
  SoldierPiece* piece = nullptr;
  SoldierGraphics* graphics = nullptr;
  engine::Animator* animator = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  engine::Rigidbody* body = nullptr;
  StateLog* log = nullptr;
  game::WalkMovement* walk = nullptr;
  game::JumpMovement* jump = nullptr;
  game::RotationBehavior* rotation = nullptr;
  game::DefaultShooting* shooting = nullptr;

  SoldierPiece* operator->() const { return piece; }
  // The animation states the soldier went through since it was made (the first, Idle, left out).
  const std::vector<std::string>& Triggers() const { return log->States(); }
  bool Played(const std::string& state) const {
    const auto& states = Triggers();
    return std::find(states.begin(), states.end(), state) != states.end();
  }
  // A trigger set and not yet taken (on an animator that no longer plays, say).
  bool Pending(const std::string& trigger) const { return animator->GetTriggerSet(trigger); }
  float MaterialFloat(const char* property) const { return renderer->GetMaterial()->GetFloat(property); }
  glm::vec3 Position() const { return piece->GetTransform().Position(); }
};

enum class Phase { Rotation, Movement, Shooting };

class SoldierTest : public board_test::BoardTest {
 protected:
  game::Chessboard* board = nullptr;
  game::Faction* player = world.Assets().Create<game::Faction>("factions/player");
  game::Faction* enemy = world.Assets().Create<game::Faction>("factions/enemy");
  engine::EventChannel<engine::Handle<engine::Object>>* hitChannel =
      world.Assets().Create<engine::EventChannel<engine::Handle<engine::Object>>>("channels/onSoldierHit");
  engine::EventChannel<engine::Handle<engine::Object>>* killedChannel =
      world.Assets().Create<engine::EventChannel<engine::Handle<engine::Object>>>("channels/onSoldierKilled");
  engine::EventChannel<glm::ivec2>* moveEntered = world.Assets().Create<engine::EventChannel<glm::ivec2>>("channels/moveEntered");
  engine::EventChannel<glm::ivec2>* bulletEntered = world.Assets().Create<engine::EventChannel<glm::ivec2>>("channels/bulletEntered");
  engine::EventChannel<glm::vec3>* bulletHit = world.Assets().Create<engine::EventChannel<glm::vec3>>("channels/bulletHit");
  engine::EventChannel<glm::vec3>* bulletExplode = world.Assets().Create<engine::EventChannel<glm::vec3>>("channels/bulletExplode");
  engine::EventChannel<glm::vec3>* bulletBlock = world.Assets().Create<engine::EventChannel<glm::vec3>>("channels/bulletBlock");
  Heard<std::string> hits, kills;
  Heard<glm::ivec2> moveCells, bulletCells;
  Heard<glm::vec3> bulletHits, explosions, blocks;
  engine::AnimatorController* controller = MakeController();
  engine::Material* bodyMaterial = world.Assets().Create<engine::Material>("materials/body");

  // One state per animation, each entered from any state by the trigger of its name.
  engine::AnimatorController* MakeController() {
    auto* c = world.Assets().Create<engine::AnimatorController>("animators/soldier");
    for (const char* name : {"Idle", "Walk", "Shoot", "Protect", "Win", "Hit", "Death", "Jump", "Land"}) {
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
  }

  void SetUp() override {
    BoardTest::SetUp();
    player->isPlayer = true;
    board = LiveBoard();
    hitChannel->Register(this, nullptr, [this](const engine::Handle<engine::Object>& o) {
      hits.values.push_back(o ? o->Name() : "");
    });
    killedChannel->Register(this, nullptr, [this](const engine::Handle<engine::Object>& o) {
      kills.values.push_back(o ? o->Name() : "");
    });
    moveEntered->Register(this, nullptr, [this](const glm::ivec2& c) { moveCells.values.push_back(c); });
    bulletEntered->Register(this, nullptr, [this](const glm::ivec2& c) { bulletCells.values.push_back(c); });
    bulletHit->Register(this, nullptr, [this](const glm::vec3& p) { bulletHits.values.push_back(p); });
    bulletExplode->Register(this, nullptr, [this](const glm::vec3& p) { explosions.values.push_back(p); });
    bulletBlock->Register(this, nullptr, [this](const glm::vec3& p) { blocks.values.push_back(p); });
  }

  // Floor cells from (x0, y0) to (x1, y1), corners included.
  void Floor(glm::ivec2 from, glm::ivec2 to) {
    for (int x = from.x; x <= to.x; ++x)
      for (int y = from.y; y <= to.y; ++y) board->AddCell({x, y}, "Floor", false, false);
    board->CalculateExtremes();
  }
  Cell* At(glm::ivec2 c) const { return board->GetCell(c); }

  // A soldier standing on the cell at coords. It is built inactive and switched on at the end,
  // so it enables with every part in place, as one made from a template would.
  Soldier MakeSoldier(glm::ivec2 coords, const std::string& name, Direction facing, const SoldierOptions& o = {}) {
    Soldier s;
    engine::Object* root = world.CreateObject(name);
    root->SetActive(false);
    engine::Object* geometry = world.CreateObject("Geometry", root);
    engine::Object* muzzle = world.CreateObject("Muzzle", root);
    muzzle->GetTransform().SetLocalPosition({0, 0.5f, 0.3f});
    s.animator = geometry->AddComponent<engine::Animator>();
    s.animator->controller = controller;
    s.log = geometry->AddComponent<StateLog>();
    s.log->animator = s.animator;
    geometry->AddComponent<engine::MeshFilter>();
    s.renderer = geometry->AddComponent<engine::MeshRenderer>();
    s.renderer->materials = {bodyMaterial};
    s.body = geometry->AddComponent<engine::Rigidbody>();

    s.piece = root->AddComponent<SoldierPiece>();
    s.graphics = root->AddComponent<SoldierGraphics>();
    s.graphics->geometry = geometry;
    s.piece->faction = o.faction;
    s.piece->health = o.health;
    s.piece->frontBulletHandle = o.front;
    s.piece->backBulletHandle = o.back;
    s.piece->leftBulletHandle = o.left;
    s.piece->rightBulletHandle = o.right;
    s.piece->onSoldierHitEvent.eventValue = hitChannel;
    s.piece->onSoldierKilledEvent.eventValue = killedChannel;
    if (o.move == SoldierOptions::Move::Walk) {
      s.walk = root->AddComponent<game::WalkMovement>();
      s.walk->movementSteps = o.movementSteps;
      s.walk->stepDuration = o.stepDuration;
      s.walk->enterCellEvent = moveEntered;
      s.piece->movement = s.walk;
    } else if (o.move == SoldierOptions::Move::Jump) {
      s.jump = root->AddComponent<game::JumpMovement>();
      s.jump->stepDuration = o.stepDuration;
      s.jump->enterCellEvent = moveEntered;
      s.piece->movement = s.jump;
    }
    if (o.rotation) {
      s.rotation = root->AddComponent<game::RotationBehavior>();
      s.rotation->stepDuration = o.stepDuration;
      s.piece->rotation = s.rotation;
    }
    if (o.shooting) {
      s.shooting = root->AddComponent<game::DefaultShooting>();
      s.shooting->stepDuration = o.stepDuration;
      s.shooting->shootDelay = 0.1f;
      s.shooting->animationDuration = 0.05f;
      s.shooting->startPoint = muzzle;
      s.shooting->enterCellEvent = bulletEntered;
      s.shooting->onBulletHit = bulletHit;
      s.shooting->onBulletExplode = bulletExplode;
      s.shooting->onBulletBlock = bulletBlock;
      s.piece->shooting = s.shooting;
    }

    Cell* cell = At(coords);
    s.piece->SetChessboard(board);
    s.piece->SetFacing(facing);
    if (cell) {
      root->GetTransform().SetPosition(cell->Position());
      cell->SetOccupant(s.piece);
    }
    root->SetActive(true);
    return s;
  }

  // A piece of type T on the cell at coords with the same rule on every side.
  template <class T>
  T* Block(glm::ivec2 coords, const std::string& name, BulletHandleMode every = BulletHandleMode::Block,
           Direction facing = Direction::N) {
    T* piece = PutPiece<T>(At(coords), name, facing);
    piece->frontBulletHandle = piece->backBulletHandle = piece->leftBulletHandle = piece->rightBulletHandle = every;
    return piece;
  }

  // Plays one behaviour of each soldier, all in the same frame, and steps until every one has
  // completed. Returns the frames taken (-1 when they did not all complete).
  int Play(Phase phase, const std::vector<std::pair<SoldierPiece*, Direction>>& moves, int maxFrames = 1200) {
    int completed = 0;
    for (auto& [piece, move] : moves) {
      auto done = [&completed] { ++completed; };
      switch (phase) {
        case Phase::Rotation: piece->PlayRotation(move, done); break;
        case Phase::Movement: piece->PlayMovement(move, done); break;
        case Phase::Shooting: piece->PlayShooting(move, done); break;
      }
    }
    const int n = static_cast<int>(moves.size());
    int frames = 0;
    while (completed < n && frames < maxFrames) {
      world.Step(kFrame);
      ++frames;
    }
    EXPECT_EQ(completed, n) << "some behaviour never completed";
    return completed == n ? frames : -1;
  }
  int Play(Phase phase, SoldierPiece* piece, Direction move) { return Play(phase, {{piece, move}}); }
};

}  // namespace soldier_test
