/*
 * Carries out three perks: shields for the player's soldiers, a ray that freezes one soldier and a
 * missile that strikes one. The shield perk keeps soldier and shield pairs in shields_, which
 * OnActivate fills and hits or BreakAll empty; a shielded soldier is invulnerable until its shield
 * breaks. The two aimed perks act in OnLaunch on the chosen soldier. Freezing is over within that
 * call, while the missile flies by its own Update and calls back on landing to deactivate its
 * perk.
 */
#include "game/perks/Perks.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/behaviours/LockToObject.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/board/Direction.h"
#include "game/board/Faction.h"
#include "game/pieces/SoldierPiece.h"

namespace game {

namespace {
SoldierPiece* SoldierOf(const engine::Handle<engine::Object>& object) {
  return object ? object->GetComponent<SoldierPiece>() : nullptr;
}

// engine::LookRotation with the up that suits looking straight down.
glm::quat LookRotation(glm::vec3 forward) {
  // A zero vector can't be normalized, so it gives the identity rotation. Near the vertical the
  // usual up would be parallel to forward, hence the other axis.
  if (glm::length(forward) <= 0.00001f) return glm::quat(1, 0, 0, 0);
  forward = glm::normalize(forward);
  return engine::LookRotation(forward, std::fabs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
}
}  // namespace

void ForceShieldPerk::Reflect(engine::ClassBuilder<ForceShieldPerk>& c) {
  c.Field("breakAllShieldsOnHit", &ForceShieldPerk::breakAllShieldsOnHit)
      .Field("playerFaction", &ForceShieldPerk::playerFaction)
      .Field("onSoldierHitEvent", &ForceShieldPerk::onSoldierHitEvent)
      .Field("onSoldierKilledEvent", &ForceShieldPerk::onSoldierKilledEvent)
      .Field("gameplayEndEvent", &ForceShieldPerk::gameplayEndEvent)
      .Field("shieldPool", &ForceShieldPerk::shieldPool)
      .Field("shieldBreakPool", &ForceShieldPerk::shieldBreakPool)
      .Field("onShieldActivate", &ForceShieldPerk::onShieldActivate)
      .Field("onShieldBreak", &ForceShieldPerk::onShieldBreak)
      .Method("DeactivateAll", &ForceShieldPerk::DeactivateAll)
      .Method("BreakAll", &ForceShieldPerk::BreakAll);
}

void ForceShieldPerk::OnEnable() {
  Perk::OnEnable();
  if (onSoldierKilledEvent) onSoldierKilledEvent->Register<&ForceShieldPerk::OnSoldierKilled>(this);
}

void ForceShieldPerk::OnDisable() {
  if (onSoldierKilledEvent) onSoldierKilledEvent->Unregister<&ForceShieldPerk::OnSoldierKilled>(this);
  Listen(false);
  Perk::OnDisable();
}

// Hits and the end of play matter only while shields may stand, so these two are joined and left
// on demand, and listening_ keeps repeated calls from registering twice. The killed event is held
// for the whole enabled time instead.
void ForceShieldPerk::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  if (on) {
    if (gameplayEndEvent) gameplayEndEvent->Register<&ForceShieldPerk::DeactivateAll>(this);
    if (onSoldierHitEvent) onSoldierHitEvent->Register<&ForceShieldPerk::OnSoldierHit>(this);
  } else {
    if (gameplayEndEvent) gameplayEndEvent->Unregister<&ForceShieldPerk::DeactivateAll>(this);
    if (onSoldierHitEvent) onSoldierHitEvent->Unregister<&ForceShieldPerk::OnSoldierHit>(this);
  }
}

auto ForceShieldPerk::Find(const SoldierPiece& soldier) -> decltype(shields_)::iterator {
  return std::find_if(shields_.begin(), shields_.end(), [&](const auto& e) { return e.first.Get() == &soldier; });
}

bool ForceShieldPerk::HasShield(const SoldierPiece& soldier) const {
  return std::any_of(shields_.begin(), shields_.end(),
                     [&](const auto& e) { return e.first.Get() == &soldier && e.second; });
}

// Counts only pairs whose soldier and shield both still exist, so leftovers don't keep the perk
// listening.
size_t ForceShieldPerk::ShieldCount() const {
  return static_cast<size_t>(std::count_if(shields_.begin(), shields_.end(), [](const auto& e) { return e.first && e.second; }));
}

void ForceShieldPerk::OnActivate() {
  // Shields of soldiers that went away (a reloaded level) are no shields.
  std::erase_if(shields_, [](const auto& e) { return !e.first || !e.second; });
  if (playerFaction && shieldPool) {
    const auto soldiers = playerFaction->ActivePieces();
    for (const auto& handle : soldiers) {
      SoldierPiece* soldier = handle.Get();
      if (!soldier || HasShield(*soldier)) continue;
      engine::Object* shield = shieldPool->Get();
      if (!shield) continue;
      auto* follow = shield->GetComponent<Vorlund::LockToObject>();
      // A shield that can't follow its soldier is switched off, and the soldier stays vulnerable
      // with no pair recorded.
      if (!follow) {
        shield->SetActive(false);
        continue;
      }
      // Done only once a usable shield is in hand, so that each soldier made invulnerable here
      // also gets a pair through which Break or BreakAll can undo it.
      soldier->SetIsInvulnerable(true);
      follow->target = engine::Handle<engine::Object>(&soldier->GetObject());
      shield->GetTransform().SetPositionAndRotation(soldier->GetTransform().Position(), soldier->GetTransform().Rotation());
      shields_.emplace_back(handle, engine::Handle<engine::Object>(shield));
    }
  }
  onShieldActivate.Invoke();
  Listen(true);
}

void ForceShieldPerk::OnSoldierHit(const engine::Handle<engine::Object>& object) {
  SoldierPiece* soldier = SoldierOf(object);
  if (!soldier || !HasShield(*soldier)) return;
  if (breakAllShieldsOnHit)
    BreakAll(true);
  else
    Break(*soldier);
  onShieldBreak.Invoke();
}

// Ends one shield and frees the perk for another use while the rest stand. With three shields and
// one hit, two remain, the perk still listens, and the next activation shields only the bare
// soldier. The pair is erased before ShieldCount is asked, so the last break stops the listening.
void ForceShieldPerk::Break(SoldierPiece& soldier) {
  const auto it = Find(soldier);
  if (it == shields_.end()) return;
  if (engine::Object* shield = it->second.Get()) shieldPool->Recycle(shield);
  if (shieldBreakPool) shieldBreakPool->Get(soldier.GetTransform().Position(), glm::quat(1, 0, 0, 0));
  shields_.erase(it);
  soldier.SetIsInvulnerable(false);
  Deactivate();
  if (ShieldCount() == 0) Listen(false);
}

// Gives back each shield even if its soldier is gone, and ends with an idle perk. Without
// useExplosions the shields vanish with no break effect.
void ForceShieldPerk::BreakAll(bool useExplosions) {
  Listen(false);
  for (auto& [handle, shield] : shields_) {
    SoldierPiece* soldier = handle.Get();
    if (soldier) soldier->SetIsInvulnerable(false);
    if (shield && shieldPool) shieldPool->Recycle(shield.Get());
    if (useExplosions && soldier && shieldBreakPool)
      shieldBreakPool->Get(soldier->GetTransform().Position(), glm::quat(1, 0, 0, 0));
  }
  shields_.clear();
  Deactivate();
}

// With two of three soldiers shielded, the death of the bare one leaves only shielded soldiers, so
// another use would add nothing. One bare survivor is enough to keep the perk usable.
void ForceShieldPerk::OnSoldierKilled(const engine::Handle<engine::Object>& object) {
  if (ShieldCount() == 0 || !playerFaction) return;
  SoldierPiece* soldier = SoldierOf(object);
  if (!soldier || !soldier->Faction() || !soldier->Faction()->IsPlayer()) return;
  for (const auto& handle : playerFaction->ActivePieces())
    if (SoldierPiece* s = handle.Get(); s && !HasShield(*s)) return;
  // Nobody is left to shield: the perk stays spent.
  SetInUse(true);
}

void FreezingRayPerk::Reflect(engine::ClassBuilder<FreezingRayPerk>&) {}

// A soldier already frozen is no target, so a use isn't spent on it.
bool FreezingRayPerk::TargetingCondition(SoldierPiece& soldier) const {
  return soldier.State() != SoldierState::Freezed;
}

void FreezingRayPerk::OnLaunch(SoldierPiece& soldier) {
  soldier.Freeze();
  TriggerOnLaunchEvent();
  Deactivate();
}

void MissileStrikePerk::Reflect(engine::ClassBuilder<MissileStrikePerk>& c) {
  c.Field("missilePool", &MissileStrikePerk::missilePool);
}

void MissileStrikePerk::OnLaunch(SoldierPiece& soldier) {
  engine::Object* object = missilePool ? missilePool->Get() : nullptr;
  MissileStrikeMissile* missile = object ? object->GetComponent<MissileStrikeMissile>() : nullptr;
  // Without a missile no landing would ever end the perk, so it is deactivated here and no launch
  // is announced.
  if (!missile) {
    if (object) object->SetActive(false);
    Deactivate();
    return;
  }
  // The perk stays in use until the landing calls back, so it must outlive the flight.
  missile->Launch(soldier, [this] { Deactivate(); });
  TriggerOnLaunchEvent();
}

void MissileStrikeMissile::Reflect(engine::ClassBuilder<MissileStrikeMissile>& c) {
  c.Field("startOffset", &MissileStrikeMissile::startOffset)
      .Field("travelTime", &MissileStrikeMissile::travelTime)
      .Field("explosionPool", &MissileStrikeMissile::explosionPool)
      .Field("onLaunchEvent", &MissileStrikeMissile::onLaunchEvent)
      .Field("onHitEvent", &MissileStrikeMissile::onHitEvent);
}

// Sets a quarter arc about a pivot level with the target and below the start. For a target at (10,
// 0, 10) and startOffset (4, 6, 3) the pivot is (14, 0, 13), p1_ is (0, 6, 0) and p2_ is (-4, 0,
// -3): the start is (14, 6, 13) and the end the target itself. The path is fixed here and doesn't
// follow a target that moves.
void MissileStrikeMissile::Launch(SoldierPiece& target, std::function<void()> onHit) {
  target_ = engine::Handle<SoldierPiece>(&target);
  onHit_ = std::move(onHit);
  const glm::vec3 T = target.GetTransform().Position();
  const glm::vec3 O = startOffset;
  center_ = {T.x + O.x, T.y, T.z + O.z};
  p1_ = {0, O.y, 0};
  p2_ = {-O.x, 0, -O.z};
  t_ = 0;
  glm::vec3 heading = p2_ - p1_;
  heading.y = 0;
  GetTransform().SetPosition(T + O);
  if (glm::length(heading) > 0.00001f) GetTransform().SetRotation(LookRotation(glm::normalize(heading)));
  // The missile turns from level flight toward the target to pointing straight down.
  r1_ = LookRotation({-O.x, 0, -O.z});
  r2_ = LookRotation({0, -1, 0});
  onLaunchEvent.Invoke();
}

void MissileStrikeMissile::Update() {
  SoldierPiece* target = target_.Get();
  if (!target) return;  // a target that went away: the missile hangs and never lands
  // The lower bound avoids dividing by zero; a travelTime of 0 lands the missile almost at once.
  t_ += GetWorld().GetTime().deltaTime / std::max(travelTime, 0.0001f);
  const float c = std::clamp(t_, 0.0f, 1.0f);
  // Spherical interpolation about the pivot: the arc from above the start down onto the target.
  const float l1 = glm::length(p1_), l2 = glm::length(p2_);
  glm::vec3 point = p2_;
  if (l1 > 0 && l2 > 0) {
    const glm::vec3 a = p1_ / l1, b = p2_ / l2;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // p1_ is vertical and p2_ level, so the angle is 90 degrees and s is 1; the other branch
    // avoids dividing by a sine near zero. In the example above, halfway along, the radius is 5.5
    // and the missile is near (10.9, 3.9, 10.7).
    const float s = std::sin(angle);
    const glm::vec3 dir = s > 0.00001f ? (std::sin((1 - c) * angle) * a + std::sin(c * angle) * b) / s
                                       : glm::normalize(a + (b - a) * c);
    point = dir * (l1 + (l2 - l1) * c);
  }
  GetTransform().SetPositionAndRotation(center_ + point, glm::slerp(r1_, r2_, c));
  if (t_ < 1) return;
  glm::vec3 heading = p2_ - p1_;
  heading.y = 0;
  // Dropping the target makes later updates return early, so the hit lands once per launch.
  target_ = {};
  target->TakeHit(DirectionExtensions::ToDirection(heading), 1000);
  // A moved-from function is left in an unspecified state, so the member is emptied and the
  // callback runs from a local copy.
  std::function<void()> onHit = std::move(onHit_);
  onHit_ = {};
  if (onHit) onHit();
  onHitEvent.Invoke();
  if (explosionPool) explosionPool->Get(GetTransform().Position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
  GetObject().SetActive(false);
}

}  // namespace game
