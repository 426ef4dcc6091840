#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ResponseList.h"
#include "game/pieces/ShootingBehavior.h"

namespace engine {
class Object;
class Renderer;
}  // namespace engine

namespace game {

class Faction;

// The shooting of a seeker turret: it fires on every waitTurns-th of its shooting phases,
// showing the phases left on its lights, and then launches the next missile of its rack at the
// nearest soldier of the side it targets. The missile arcs through the air, follows its target
// while flying and cannot be blocked or deflected. It uses shootDelay as the aiming time and
// stepDuration as the missile's flight time.
class SeekerTurretShooting : public ShootingBehavior {
 public:
  Vorlund::VL_IntReference damage{1};     // of one missile
  Vorlund::VL_IntReference waitTurns{2};  // shooting phases per shot
  Faction* enemyFaction = nullptr;        // the side it targets
  std::vector<engine::Handle<engine::Object>> missiles;  // on the rack, fired in order
  engine::Handle<engine::Object> root;                  // the turning head
  engine::EventChannel<glm::vec3>* onBulletExplode = nullptr;  // where a missile hits
  engine::ResponseList<> onCountdown;  // a phase counted down without a shot (its sound)
  // Light colour per number of phases left; the last entry serves every higher count.
  std::vector<glm::vec4> ledColors;
  int32_t materialIndex = 1;  // the material of rend that shows the light
  engine::Handle<engine::Renderer> rend;

  static constexpr const char* kBaseColorProperty = "_BaseColor";

  static void Reflect(engine::ClassBuilder<SeekerTurretShooting>& c);

  engine::Routine PlayBehavior(Direction input, SoldierPiece* piece) override;
  // The nearest active soldier of enemyFaction by cell distance, the first in the faction's
  // list on equal distances; the target stays as it was when there is none.
  void SelectTarget(SoldierPiece* piece);
  // Every missile back at its place on the rack, shown.
  void Reload();

  int32_t Counter() const { return counter_; }
  int32_t MissileCounter() const { return missileCounter_; }
  SoldierPiece* Target() const { return target_.Get(); }

 protected:
  void CopyRunningState(const engine::Component& original, const engine::CloneContext& context) override;
  void Start() override;

 private:
  void ShowLight();

  int32_t counter_ = 0;
  int32_t missileCounter_ = 0;
  engine::Handle<SoldierPiece> target_;
  engine::Handle<engine::Object> missileParent_;
  std::vector<glm::vec3> startPositions_;
  std::vector<glm::quat> startRotations_;
};

}  // namespace game
