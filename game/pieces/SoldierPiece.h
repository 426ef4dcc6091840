#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/Action.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ResponseList.h"
#include "framework/events/VL_ChannelReference.h"
#include "framework/events/VL_ValueReference.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/board/IKillablePiece.h"
#include "game/levels/ISavable.h"
#include "game/pieces/SoldierState.h"

namespace game {

class Faction;
class MovementBehavior;
class PieceBehavior;
class RotationBehavior;
class ShootingBehavior;
class SoldierGraphics;
class SoldierSheetData;

// The unit armies are made of: a piece with health and a faction that plays its behaviours
// (rotation, movement, shooting) on its army's command. Its sides answer bullets through the
// side rules; a hit side costs health, a blocking or deflecting one plays the protect look.
class SoldierPiece : public BulletHandlerPiece, public IKillablePiece, public ISavable {
 public:
  using Callback = std::function<void()>;

  game::Faction* faction = nullptr;  // may be missing: the soldier then counts for no side
  SoldierSheetData* info = nullptr;
  Vorlund::VL_IntReference health{1};
  engine::Handle<MovementBehavior> movement;
  engine::Handle<ShootingBehavior> shooting;
  engine::Handle<RotationBehavior> rotation;
  Vorlund::VL_SceneObjectChannelReference onSoldierHitEvent;     // it survived a hit
  Vorlund::VL_SceneObjectChannelReference onSoldierKilledEvent;  // it died and left its faction
  engine::ResponseList<> onDeath;
  engine::PointAction* spawnDropAction = nullptr;
  engine::Variable<bool>* useGenerals = nullptr;
  bool isGeneral = false;  // counts only while useGenerals reads true
  bool pingPongMovement = true;
  std::vector<Direction> moves;  // one entry per turn

  static void Reflect(engine::ClassBuilder<SoldierPiece>& c);

  // --- state ---
  SoldierGraphics* Graphics() const { return graphics_.Get(); }
  game::Faction* Faction() const { return faction; }
  SoldierSheetData* Info() const { return info; }
  bool IsGeneral() const { return isGeneralNow_; }
  ShootingBehavior* Shooting() const { return shooting.Get(); }
  bool HasMoves() const { return !moves.empty(); }
  bool IsAlive() const override { return currentHealth_ > 0; }
  int CurrentHealth() const { return currentHealth_; }
  int TurnDelay() const { return turnDelay_; }
  void SetTurnDelay(int value) { turnDelay_ = value; }
  bool Operating() const { return operating_; }
  void SetOperating(bool value) { operating_ = value; }
  bool CanDrop() const { return canDrop_; }
  void SetCanDrop(bool value) { canDrop_ = value; }
  SoldierState State() const { return state_; }
  void SetState(SoldierState value) { state_ = value; }
  bool IsInvulnerable() const { return invulnerable_; }
  void SetIsInvulnerable(bool value) { invulnerable_ = value; }

  // --- look ---
  // Picks the skin for the general rules and the side (player's gallery skin, general's skin,
  // plain look).
  void SetSkin();
  void UpdateGeneralState();
  void Protect();

  // --- bullets and death ---
  void OnBulletInteraction(Direction d, BulletHandleMode mode) override;
  // d is the direction the hit travels in.
  void TakeHit(Direction d, int damage);
  void Kill(Direction d) override;

  // --- what the rules ask of a piece ---
  FlyerMeeting MeetFlyer(Direction& d) override;
  void OnFlyerStopped(Direction d) override;
  bool MovesByItself() const override { return true; }
  bool TakesSoldierOptions() const override { return true; }
  void ApplyLevelOptions(const LevelOptions& options) override;
  bool CanBeLandedOn() const override { return true; }
  void OnLandedOn(Direction d) override;
  // S soldier, G general, T turret, F flyer, J jumper; upper case for the player's, then the facing.
  bool BoardGlyph(char out[2]) const override;

  // --- behaviours; each call completes exactly once, at once when nothing is played ---
  void PlayMovement(Direction move, Callback onComplete = {});
  void PlayShooting(Direction move, Callback onComplete = {});
  void PlayRotation(Direction move, Callback onComplete = {});
  void PlayBehavior(PieceBehavior* behaviour, Direction move, Callback onComplete = {});

  // The move this soldier makes in the given turn of its pattern.
  Direction GetMove(int turn) const;
  // The cell each entry of the pattern leads to, in order; empty without a cell or movement.
  std::vector<game::Cell*> GetDestinations(bool ignoreOtherPieces);
  bool CanMove(Direction d);
  void Freeze() { state_ = SoldierState::Freezed; }
  void DeFreeze() { state_ = SoldierState::Normal; }
  // Whether the shooting behaviour sees an enemy straight ahead; distance in cells.
  bool HasEnemyInSight(int& distance);

  // The CanDrop flag, "1" or "0".
  std::string GetSaveString() const override;
  void LoadSaveString(const std::string& s) override;

 protected:
  void CopyRunningState(const engine::Component& original, const engine::CloneContext& context) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine BehaviorRoutine(PieceBehavior* behaviour, Direction move, Callback onComplete);
  // Leaves the faction (by disabling) and reports the death.
  void ReportDeath();

  engine::Handle<SoldierGraphics> graphics_;
  int currentHealth_ = 0;
  int turnDelay_ = 0;
  bool operating_ = false;
  bool canDrop_ = true;
  SoldierState state_ = SoldierState::Normal;
  bool invulnerable_ = false;
  bool isGeneralNow_ = false;
};

}  // namespace game
