#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/events/EventChannel.h"

namespace engine {
template <class T>
class ClassBuilder;
class VirtualCamera;
}  // namespace engine

namespace game {

class Faction;
class SoldierPiece;

// When exactly one enemy is left and a soldier of the player has it in its line of fire, a
// follow camera rides that soldier's bullet while the game slows down and speeds up again.
// The slow motion changes the world's time scale and physics step; its own timing is real time.
class SlowMotionCamera : public engine::Component {
 public:
  Faction* playerFaction = nullptr;
  std::vector<Faction*> enemyFactions;
  engine::Handle<engine::VirtualCamera> cam;  // the follow camera
  engine::VoidEventChannel* onSlowMotionStartEvent = nullptr;
  float timeScale = 0.5f;     // game speed at the bottom of the slow motion
  float delay = 1;            // game seconds between the shot and the slow-down
  float slowDownTime = 0.5f;  // real seconds to reach timeScale
  float slowTime = 1;         // real seconds held at timeScale
  float speedUpTime = 1;      // real seconds back to normal speed

  static void Reflect(engine::ClassBuilder<SlowMotionCamera>& c);

  // Called by the player's army when its shooting phase begins: picks the shot to follow.
  void Check();
  // Added to the chosen soldier's shot: starts the effect on its bullet.
  void StartEffect();
  // Camera priorities: above every other camera while it follows the bullet, below once it lets go.
  static constexpr int followPriority = 15;
  static constexpr int restPriority = 5;

  // Ends the effect at once: normal speed, the physics step as at start, camera back.
  void Stop();

  SoldierPiece* Piece() const { return piece.Get(); }
  float StartFixedStep() const { return startFixedStep; }
  bool Running() const { return effect_.IsRunning(); }

 protected:
  void Start() override;

 private:
  engine::Routine Effect(engine::Handle<engine::Object> target);

  engine::Handle<SoldierPiece> piece;
  float startFixedStep = 0.02f;
  // The listener on the chosen shot fires once: later shots find it disarmed.
  std::shared_ptr<bool> armed_;
  engine::RoutineHandle effect_;
};

}  // namespace game
