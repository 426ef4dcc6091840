/*
 * Counts a turret's turns down and, when the count runs out, fires a homing missile at the nearest
 * enemy soldier. Each PlayBehavior call picks a target, lowers counter_ and shows it on the light;
 * a firing call then aims the head, flies the missile, deals the damage and resets the count.
 * Missiles are reused: a spent one is hidden and put back under the rack, and Reload brings them
 * all back once the last has flown. Start must have recorded the rack and rest poses before that.
 */
#include "game/pieces/SeekerTurretShooting.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Cell.h"
#include "game/board/Faction.h"
#include "game/pieces/SoldierGraphics.h"
#include "game/pieces/SoldierPiece.h"
#include "game/pieces/TurretLights.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/LoadContext.h"

namespace game {

using namespace DirectionExtensions;

namespace {

// Turns the object so that its forward axis points along direction (nothing for a zero one).
void SetForward(engine::Object& o, const glm::vec3& direction) {
  if (glm::length(direction) > 1e-5f) o.GetTransform().SetRotation(engine::LookRotation(glm::normalize(direction)));
}

}  // namespace

void SeekerTurretShooting::Reflect(engine::ClassBuilder<SeekerTurretShooting>& c) {
  c.Field("damage", &SeekerTurretShooting::damage)
      .Field("waitTurns", &SeekerTurretShooting::waitTurns)
      .Field("enemyFaction", &SeekerTurretShooting::enemyFaction)
      .Field("missiles", &SeekerTurretShooting::missiles)
      .Field("root", &SeekerTurretShooting::root)
      .Field("onBulletExplode", &SeekerTurretShooting::onBulletExplode)
      .Field("onCountdown", &SeekerTurretShooting::onCountdown)
      .Field("ledColors", &SeekerTurretShooting::ledColors)
      .Field("materialIndex", &SeekerTurretShooting::materialIndex)
      .Field("rend", &SeekerTurretShooting::rend)
      .Method("Reload", &SeekerTurretShooting::Reload);
}

void SeekerTurretShooting::Start() {
  // With waitTurns at 2 the first call counts down to 1 and the second fires; 1 or less fires on
  // every call.
  counter_ = waitTurns.Value();
  ShowLight();
  engine::Object* first = missiles.empty() ? nullptr : missiles.front().Get();
  missileParent_ = first ? first->Parent() : nullptr;
  startPositions_.clear();
  startRotations_.clear();
  for (const engine::Handle<engine::Object>& m : missiles) {
    // An empty entry still gets a placeholder pose, so that the index of a pose stays that of its
    // missile.
    startPositions_.push_back(m ? m->GetTransform().LocalPosition() : glm::vec3(0));
    startRotations_.push_back(m ? m->GetTransform().LocalRotation() : glm::quat(1, 0, 0, 0));
  }
}

void SeekerTurretShooting::ShowLight() {
  if (ledColors.empty()) return;
  const auto last = static_cast<int32_t>(ledColors.size()) - 1;
  // Counts beyond the list show the last colour, and a count of 0 or less shows the first.
  const int32_t index = std::clamp(counter_, 0, last);
  SetLightColor(rend.Get(), materialIndex, ledColors[static_cast<size_t>(index)]);
}

void SeekerTurretShooting::SelectTarget(SoldierPiece* piece) {
  const game::Cell* own = piece ? piece->Cell() : nullptr;
  if (!own || !enemyFaction) return;
  SoldierPiece* best = nullptr;
  int bestDistance = std::numeric_limits<int>::max();
  for (const engine::Handle<SoldierPiece>& entry : enemyFaction->ActivePieces()) {
    SoldierPiece* soldier = entry.Get();
    if (!soldier || !soldier->Cell()) continue;
    const int distance = CellDistance(own->Coords(), soldier->Cell()->Coords());
    // The strict comparison gives a tie to the soldier listed first.
    if (distance < bestDistance) {
      best = soldier;
      bestDistance = distance;
    }
  }
  // When no enemy is found the earlier target stays.
  if (best) target_ = best;
}

void SeekerTurretShooting::Reload() {
  engine::Object* rack = missileParent_.Get();
  for (size_t i = 0; i < missiles.size(); ++i) {
    engine::Object* m = missiles[i].Get();
    if (!m) continue;
    // The parent is restored before the pose, because the recorded pose is relative to the rack.
    if (rack && m->Parent() != rack) m->SetParent(rack, false);
    if (i < startPositions_.size()) {
      m->GetTransform().SetLocalPosition(startPositions_[i]);
      m->GetTransform().SetLocalRotation(startRotations_[i]);
    }
    m->SetActive(true);
  }
}

engine::Routine SeekerTurretShooting::PlayBehavior(Direction, SoldierPiece* piece) {
  // 1. Count the phase down.
  SelectTarget(piece);
  --counter_;
  ShowLight();
  if (counter_ > 0) {
    onCountdown.Invoke();
    co_return;
  }

  // The routine waits over many frames, in which the turret or the target may go; the handles are
  // tested again after the waits.
  engine::Handle<SoldierPiece> turret(piece);
  engine::Handle<SoldierPiece> target = target_;
  engine::Object* missile = missiles.empty() ? nullptr
                                             : missiles[static_cast<size_t>(missileCounter_) % missiles.size()].Get();
  // 2. With no one to aim at, or an empty rack, the shot is spent.
  if (target && piece) {
    // 3. and 4. Aim the head.
    if (SoldierGraphics* g = piece->Graphics()) g->PlayAnimation(SoldierGraphics::Animation::Shoot);
    // Measured once, before aiming. The launch speed, the missile's heading and the direction of
    // the hit all come from this value, even if the target moves later.
    glm::vec3 diff = target->GetTransform().Position() - piece->GetTransform().Position();
    diff.y = 0;
    const float distance = glm::length(diff);
    const glm::vec3 to = distance > 0.00001f ? diff / distance : glm::vec3(0);
    engine::Object* head = root.Get();
    const glm::vec3 from = head ? head->GetTransform().Forward() : glm::vec3(0, 0, 1);
    const float aimTime = shootDelay.Value();
    // An aimTime of 0 skips the loop, so the division by it is never reached. If the head faces
    // exactly away, the mix passes through zero and SetForward leaves the head as it is for that
    // moment.
    for (float time = 0; time < aimTime;) {
      time += GetWorld().GetTime().deltaTime;
      if (engine::Object* h = root.Get()) SetForward(*h, glm::mix(from, to, std::clamp(time / aimTime, 0.0f, 1.0f)));
      co_await engine::NextFrame();
    }

    // 5. Launch.
    onFire.Invoke();
    engine::Handle<engine::Object> m(missile);
    if (m && turret) {
      // Taken off the rack so that the turret's own movement does not carry the missile along.
      m->SetParent(turret->GetObject().Parent(), true);
      engine::ParticleSystem* trail = nullptr;
      for (size_t i = 0; i < m->ChildCount() && !trail; ++i) trail = m->Child(i)->GetComponentInChildren<engine::ParticleSystem>(true);
      engine::Handle<engine::ParticleSystem> trailHandle(trail);
      if (trail) trail->Play();
      const glm::vec3 start = m->GetTransform().Position();
      const glm::vec3 f = m->GetTransform().Forward();
      const float flight = stepDuration.Value();
      // A flight time of 0 or less becomes a tiny one, since T is a divisor below.
      const float T = flight > 0 ? flight : 0.0001f;
      // Vertical speed from the launch pitch, gravity that brings it back to launch height at T.
      const float horizontal = std::max(f.x * f.x + f.z * f.z, 0.0001f);
      const float vy = f.y * f.y / horizontal * distance / T;
      // With vy at 4 and T at 2, g is 4: the missile is 2 above its launch height after 1 second
      // and level with it again after 2.
      const float g = 2 * vy / T;
      // Used for the missile's heading alone; its position comes from the mix towards aimPoint.
      const glm::vec3 v = diff / T;

      // 6. Flight: it homes on the target horizontally.
      glm::vec3 aimPoint = target ? target->GetTransform().Position() : start;
      for (float time = 0; time < T;) {
        time += GetWorld().GetTime().deltaTime;
        const float s = std::clamp(time / T, 0.0f, 1.0f);
        // If the target goes during the flight, the missile carries on to its last known place.
        if (target) aimPoint = target->GetTransform().Position();
        if (!m) break;
        // The last frame may pass T; the missile meets the target at its launch height.
        const float tt = std::min(time, T);
        m->GetTransform().SetPosition({glm::mix(start.x, aimPoint.x, s), start.y + vy * tt - g * tt * tt / 2,
                                       glm::mix(start.z, aimPoint.z, s)});
        // The upward part falls from vy at launch to -vy at T, so the nose tips over with the arc.
        SetForward(*m, v + glm::vec3(0, vy - g * tt, 0));
        co_await engine::NextFrame();
      }

      // 7. Impact.
      if (engine::ParticleSystem* t = trailHandle.Get()) t->Stop();
      if (m) {
        // Raised while the missile is still at the point of impact, before it is hidden and handed
        // back.
        if (onBulletExplode) onBulletExplode->Raise(m->GetTransform().Position());
        m->SetActive(false);
        if (engine::Object* rack = missileParent_.Get()) m->SetParent(rack, true);
      }
      if (target && target->IsAlive()) target->TakeHit(ToDirection(diff), damage.Value());
      ++missileCounter_;
      // With 3 missiles, the third shot takes the counter to 3, which returns to 0 and refills the
      // rack.
      if (missileCounter_ >= static_cast<int32_t>(missiles.size())) {
        missileCounter_ = 0;
        Reload();
      }
    } else if (turret) {
      GetWorld().GetLog().Warning(turret->GetObject().Name() + ": the seeker turret has no missile to fire");
    }
  }

  // 8. Count again.
  counter_ = waitTurns.Value();
  // Shots without a target or a missile also end here, so the full wait starts again and the light
  // shows it.
  ShowLight();
}

void SeekerTurretShooting::CopyRunningState(const engine::Component& original, const engine::CloneContext& context) {
  ShootingBehavior::CopyRunningState(original, context);
  const auto& from = static_cast<const SeekerTurretShooting&>(original);
  counter_ = from.counter_;
  missileCounter_ = from.missileCounter_;
  // The target is another object, so it goes through the context instead of being copied as it is,
  // unlike the plain counters.
  target_ = context.Remapped(from.target_.Get());
}

}  // namespace game
