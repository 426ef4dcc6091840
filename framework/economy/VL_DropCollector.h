#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Action.h"
#include "engine/events/Variable.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"
#include "framework/economy/VL_Drop.h"
#include "framework/economy/VL_DropSpawnData.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Camera;
class Canvas;
class VoidEventChannel;
}  // namespace engine

namespace Vorlund {

class VL_PoolObject;

// Spawns drops on request and collects them (at once, by a tap, or when the collector comes
// near), then lets them disappear, fly to a target (a world object or an interface element) or
// hands them to authored responses. Interface drops live on `canvas`, in its local units.
class VL_DropCollector : public engine::Component {
 public:
  enum class CollectMode { Automatic = 0, Tap = 1, Proximity = 2 };
  enum class DelayBehavior { None = 0, CollectAfterDelay = 1, DisappearAfterDelay = 2 };
  enum class OnCollectBehavior { Disappear = 0, TravelToTarget = 1, Custom = 2 };

  VL_DropSpawnDataEvent* spawnRequestListener = nullptr;
  VL_DropEvent* onDropCollectedEvent = nullptr;
  CollectMode collectMode = CollectMode::Automatic;
  VL_FloatReference screenPercentageCollectRadius{0.05f};
  VL_FloatReference collectRadius{0.5f};
  VL_SceneObjectReference collector;
  DelayBehavior delayBehavior = DelayBehavior::None;
  VL_FloatReference delay{1};
  OnCollectBehavior onCollectBehavior = OnCollectBehavior::Disappear;
  VL_SceneObjectReference travelTarget;
  VL_FloatReference travelTime{0.8f};
  engine::ResponseList<engine::Handle<VL_Drop>> onCollected;
  bool pickableDuringSpawnAnimation = true;
  bool pickableDuringDespawnAnimation = true;
  engine::Handle<engine::Canvas> canvas;
  VL_DropEvent* onEndTravelEvent = nullptr;

  static void Reflect(engine::ClassBuilder<VL_DropCollector>& c);

  void SpawnNew(const VL_DropSpawnData& data);
  void Collect(VL_Drop* drop);
  size_t WaitingCount() const { return drops_.size(); }
  size_t TravellingCount() const { return collected_.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct TravelData {
    bool screenTarget = false;
    glm::vec3 startPosition{0};
    glm::vec3 tgtScreenPos{0};
  };

  void FollowUp(engine::Handle<VL_Drop> drop);
  void CompleteCollection(VL_Drop& drop);
  void Disappear(VL_Drop& drop);
  void BeginTravel(VL_Drop& drop);
  // Whether the travel target is an interface element, and its centre in screen pixels.
  bool TargetScreenCentre(glm::vec2& screen) const;
  // A screen point in the canvas's local units; false without a laid-out canvas.
  bool ScreenToCanvas(glm::vec2 screen, glm::vec3& local) const;
  glm::vec2 DropScreenPosition(const VL_Drop& drop) const;
  void RemoveWaiting(VL_Drop& drop);
  static void Deactivate(VL_Drop& drop);

  std::vector<engine::Handle<VL_Drop>> drops_;
  std::vector<engine::Handle<VL_Drop>> collected_;
  std::vector<TravelData> travelData_;
  engine::Handle<engine::Camera> cam_;
  bool registered_ = false;
};

// A point action asset: asks for a drop of `value` at a world point (seen through the main camera
// unless the point is already a screen point) and reports the resource to analytics.
class SpawnDropAtPoint : public engine::PointAction {
 public:
  VL_DropSpawnDataEvent* spawnEvent = nullptr;
  VL_FloatReference value{1};
  VL_PoolObject* dropPool = nullptr;
  bool screenSpace = false;
  engine::VoidEventChannel* resourceEvent = nullptr;
  engine::Variable<std::string>* itemIdVariable = nullptr;
  std::string itemId;

  static void Reflect(engine::ClassBuilder<SpawnDropAtPoint>& c);

  void Do(const glm::vec3& position) override;
};

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::VL_DropCollector::CollectMode, "Automatic", "Tap", "Proximity");
SQUAD_ENUM_NAMES(Vorlund::VL_DropCollector::DelayBehavior, "None", "CollectAfterDelay", "DisappearAfterDelay");
SQUAD_ENUM_NAMES(Vorlund::VL_DropCollector::OnCollectBehavior, "Disappear", "TravelToTarget", "Custom");
