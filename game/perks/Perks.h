#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ResponseList.h"
#include "game/perks/Perk.h"

namespace engine {
class Object;
}

namespace game {

// Shields every active soldier of the player's side until it is hit once. A hit takes the
// shield instead of health and ends the perk's use, so it can be bought again for the soldiers
// left without one.
class ForceShieldPerk : public Perk {
 public:
  bool breakAllShieldsOnHit = false;
  Faction* playerFaction = nullptr;
  engine::EventChannel<engine::Handle<engine::Object>>* onSoldierHitEvent = nullptr;
  engine::EventChannel<engine::Handle<engine::Object>>* onSoldierKilledEvent = nullptr;
  engine::VoidEventChannel* gameplayEndEvent = nullptr;
  Vorlund::VL_PoolObject* shieldPool = nullptr;
  Vorlund::VL_PoolObject* shieldBreakPool = nullptr;
  engine::ResponseList<> onShieldActivate;
  engine::ResponseList<> onShieldBreak;

  static void Reflect(engine::ClassBuilder<ForceShieldPerk>& c);

  bool HasShield(const SoldierPiece& soldier) const;
  size_t ShieldCount() const;
  void DeactivateAll() { BreakAll(false); }
  void BreakAll(bool useExplosions);
  void Break(SoldierPiece& soldier);
  void OnSoldierHit(const engine::Handle<engine::Object>& object);
  void OnSoldierKilled(const engine::Handle<engine::Object>& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnActivate() override;

 private:
  void Listen(bool on);

  // Each shielded soldier with its shield, in the order they were shielded.
  std::vector<std::pair<engine::Handle<SoldierPiece>, engine::Handle<engine::Object>>> shields_;
  decltype(shields_)::iterator Find(const SoldierPiece& soldier);
  bool listening_ = false;
};

// Freezes one enemy, which then skips its army's next turn.
class FreezingRayPerk : public TargetedPerk {
 public:
  static void Reflect(engine::ClassBuilder<FreezingRayPerk>& c);

  bool TargetingCondition(SoldierPiece& soldier) const override;
  bool IsAvailable() const override { return AnyTarget(); }
  void OnLaunch(SoldierPiece& soldier) override;
};

// Sends a missile along an arc onto one enemy; the perk stays in use until it lands.
class MissileStrikePerk : public TargetedPerk {
 public:
  Vorlund::VL_PoolObject* missilePool = nullptr;

  static void Reflect(engine::ClassBuilder<MissileStrikePerk>& c);

  void OnLaunch(SoldierPiece& soldier) override;
};

// The strike's missile: it flies from above and beside the target down onto it along an arc,
// in travelTime seconds, and hits it with 1000 damage.
class MissileStrikeMissile : public engine::Component {
 public:
  glm::vec3 startOffset{10, 10, 5};
  float travelTime = 1;
  Vorlund::VL_PoolObject* explosionPool = nullptr;
  engine::ResponseList<> onLaunchEvent;
  engine::ResponseList<> onHitEvent;

  static void Reflect(engine::ClassBuilder<MissileStrikeMissile>& c);

  void Launch(SoldierPiece& target, std::function<void()> onHit);
  bool Flying() const { return static_cast<bool>(target_); }
  float Progress() const { return t_; }

 protected:
  void Update() override;

 private:
  engine::Handle<SoldierPiece> target_;
  std::function<void()> onHit_;
  float t_ = 0;
  glm::vec3 center_{0}, p1_{0}, p2_{0};
  glm::quat r1_{1, 0, 0, 0}, r2_{1, 0, 0, 0};
};

}  // namespace game
