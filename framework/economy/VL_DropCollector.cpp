/*
 * Takes drops from a pool on request, waits until they may be collected, and sees them through to
 * their end. SpawnNew places a drop and FollowUp either collects it at once or adds it to drops_,
 * which Update scans by proximity, tap or elapsed delay. Collect applies the drop's effect and
 * CompleteCollection then makes it disappear, sends it to a target or hands it to authored calls.
 * Travelling drops live in collected_ and travelData_, parallel lists whose entries must be added
 * and erased together.
 */
#include "framework/economy/VL_DropCollector.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/pools/VL_PoolObject.h"
#include "framework/utility/VL_InputHelper.h"

namespace Vorlund {


void VL_DropCollector::Reflect(engine::ClassBuilder<VL_DropCollector>& c) {
  c.Field("spawnRequestListener", &VL_DropCollector::spawnRequestListener)
      .Field("onDropCollectedEvent", &VL_DropCollector::onDropCollectedEvent)
      .Field("collectMode", &VL_DropCollector::collectMode)
      .Field("screenPercentageCollectRadius", &VL_DropCollector::screenPercentageCollectRadius)
      .Field("collectRadius", &VL_DropCollector::collectRadius)
      .Field("collector", &VL_DropCollector::collector)
      .Field("delayBehavior", &VL_DropCollector::delayBehavior)
      .Field("delay", &VL_DropCollector::delay)
      .Field("onCollectBehavior", &VL_DropCollector::onCollectBehavior)
      .Field("travelTarget", &VL_DropCollector::travelTarget)
      .Field("travelTime", &VL_DropCollector::travelTime)
      .Field("onCollected", &VL_DropCollector::onCollected)
      .Field("pickableDuringSpawnAnimation", &VL_DropCollector::pickableDuringSpawnAnimation)
      .Field("pickableDuringDespawnAnimation", &VL_DropCollector::pickableDuringDespawnAnimation)
      .Field("canvas", &VL_DropCollector::canvas)
      .Field("onEndTravelEvent", &VL_DropCollector::onEndTravelEvent);
}

void VL_DropCollector::OnEnable() {
  // The main camera is looked up once per enabling; a later change of main camera is not noticed
  // until the collector is enabled again.
  cam_ = engine::Handle<engine::Camera>(engine::Camera::Main(GetWorld()));
  if (spawnRequestListener && !registered_) {
    spawnRequestListener->Register<&VL_DropCollector::SpawnNew>(this);
    registered_ = true;
  }
}

void VL_DropCollector::OnDisable() {
  // registered_ is set only after a successful Register, so the listener was present then and a
  // second enabling cannot register twice.
  if (registered_) spawnRequestListener->Unregister<&VL_DropCollector::SpawnNew>(this);
  registered_ = false;
}

// Canvas positions are measured from the screen centre in canvas units. On a 1920 by 1080 screen
// with scale 2, pixel (1160, 540) becomes (100, 0). On failure local keeps its earlier content,
// which callers rely on.
bool VL_DropCollector::ScreenToCanvas(glm::vec2 screen, glm::vec3& local) const {
  const engine::Canvas* c = canvas.Get();
  if (!c) return false;
  const glm::vec2 size = GetWorld().GetInput().ScreenSize();
  const float scale = c->ScaleFactor(size);
  if (scale <= 0) return false;
  local = glm::vec3((screen - size * 0.5f) / scale, 0);
  return true;
}

// For a canvas drop this reverses ScreenToCanvas, with scale 1 when there is no canvas; it expects
// the drop to be placed relative to the canvas centre. A world drop is projected through the
// camera, or reported at (0, 0) without one.
glm::vec2 VL_DropCollector::DropScreenPosition(const VL_Drop& drop) const {
  if (drop.ScreenObject()) {
    const engine::Canvas* c = canvas.Get();
    const glm::vec2 size = GetWorld().GetInput().ScreenSize();
    const float scale = c ? c->ScaleFactor(size) : 1.0f;
    return glm::vec2(drop.GetTransform().LocalPosition()) * scale + size * 0.5f;
  }
  const engine::Camera* camera = cam_.Get();
  return camera ? glm::vec2(camera->WorldToScreenPoint(drop.GetTransform().Position())) : glm::vec2(0);
}

void VL_DropCollector::SpawnNew(const VL_DropSpawnData& data) {
  auto* pool = dynamic_cast<VL_PoolObject*>(data.dropPool);
  engine::Object* object = pool ? pool->Get() : nullptr;
  VL_Drop* drop = object ? object->GetComponent<VL_Drop>() : nullptr;
  if (!drop) {
    // An object without a VL_Drop has already been taken from the pool, so it is deactivated
    // rather than left active in the scene.
    if (object) object->SetActive(false);
    GetWorld().GetLog().Warning("[VL] VL_DropCollector: the drop pool gives no VL_Drop");
    return;
  }
  const bool screen = object->GetComponent<engine::RectTransform>() != nullptr;
  drop->SetScreenObject(screen);
  if (screen) {
    // The parent is set before the position, because the local position computed below is relative
    // to the canvas.
    if (engine::Canvas* c = canvas.Get()) object->SetParent(&c->GetObject(), false);
    glm::vec3 local;
    if (ScreenToCanvas(glm::vec2(data.position), local)) object->GetTransform().SetLocalPosition(local);
  } else {
    object->GetTransform().SetPosition(data.position);
  }
  // A reused object may still carry the scale its last animation left, so scale, value and time
  // are all reset here.
  object->GetTransform().SetLocalScale(glm::vec3(1));
  drop->SetValue(data.value);
  // The waiting delay counts from this moment, so the time spent in the spawn animation is part of
  // it.
  drop->SetTimeRec(GetWorld().GetTime().time);
  if (VL_DropAnimation* spawn = drop->SpawnAnimation()) {
    drop->SetPickable(pickableDuringSpawnAnimation);
    engine::Handle<VL_DropCollector> self(this);
    engine::Handle<VL_Drop> handle(drop);
    // The routine runs on the drop itself, and the handles let the callback do nothing if the
    // collector or the drop has gone by then.
    spawn->PlayRoutine(*drop, *drop, [self, handle] {
      if (VL_DropCollector* s = self.Get()) s->FollowUp(handle);
    });
    return;
  }
  FollowUp(engine::Handle<VL_Drop>(drop));
}

// Only automatic collection without a delay skips the waiting list; automatic collection with a
// delay is carried out by the delay loop in Update.
void VL_DropCollector::FollowUp(engine::Handle<VL_Drop> handle) {
  VL_Drop* drop = handle.Get();
  if (!drop) return;
  drop->SetPickable(true);
  if (collectMode == CollectMode::Automatic && delayBehavior == DelayBehavior::None) {
    Collect(drop);
    return;
  }
  drops_.push_back(handle);
}

void VL_DropCollector::RemoveWaiting(VL_Drop& drop) {
  // Also drops dead handles, so one call can shorten the list by several entries; the loops in
  // Update check their index for that reason.
  std::erase_if(drops_, [&](const engine::Handle<VL_Drop>& d) { return !d || d.Get() == &drop; });
}

void VL_DropCollector::Collect(VL_Drop* drop) {
  if (!drop) return;
  // Leaving the list and clearing the pickable flag come first, so later scans cannot collect the
  // same drop again while its animation plays.
  RemoveWaiting(*drop);
  drop->SetPickable(false);
  drop->OnCollect();
  if (VL_DropAnimation* animation = drop->CollectAnimation()) {
    // Stops a routine still running on the drop, such as its spawn animation, before the collect
    // animation starts to move or scale it.
    drop->StopAllRoutines();
    engine::Handle<VL_DropCollector> self(this);
    engine::Handle<VL_Drop> handle(drop);
    animation->PlayRoutine(*drop, *drop, [self, handle] {
      if (VL_DropCollector* s = self.Get(); s && handle) s->CompleteCollection(*handle.Get());
    });
    return;
  }
  CompleteCollection(*drop);
}

void VL_DropCollector::CompleteCollection(VL_Drop& drop) {
  if (onDropCollectedEvent) onDropCollectedEvent->Raise(engine::Handle<VL_Drop>(&drop));
  switch (onCollectBehavior) {
    case OnCollectBehavior::Disappear:
      drop.OnComplete();
      Disappear(drop);
      return;
    case OnCollectBehavior::TravelToTarget:
      BeginTravel(drop);
      return;
    // Neither OnComplete nor Deactivate is called here, so what happens to the drop next is up to
    // the calls in onCollected.
    case OnCollectBehavior::Custom:
      onCollected.Invoke(engine::Handle<VL_Drop>(&drop));
      return;
  }
}

void VL_DropCollector::Deactivate(VL_Drop& drop) { drop.GetObject().SetActive(false); }

void VL_DropCollector::Disappear(VL_Drop& drop) {
  RemoveWaiting(drop);
  // The flag can only stay set, never be switched on: a drop arriving from Collect is already
  // unpickable and remains so.
  drop.SetPickable(drop.Pickable() && pickableDuringDespawnAnimation);
  if (VL_DropAnimation* animation = drop.DespawnAnimation()) {
    engine::Handle<VL_Drop> handle(&drop);
    animation->PlayRoutine(drop, drop, [handle] {
      if (VL_Drop* d = handle.Get()) Deactivate(*d);
    });
    return;
  }
  Deactivate(drop);
}

// Succeeds only for a target with a RectTransform. The midpoint of two opposite corners is its
// centre: (100, 100) and (300, 200) give (200, 150).
bool VL_DropCollector::TargetScreenCentre(glm::vec2& screen) const {
  const engine::Object* target = travelTarget.Value().Get();
  const engine::RectTransform* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  const auto& corners = rect->ScreenCorners();
  screen = (corners[0] + corners[2]) * 0.5f;
  return true;
}

void VL_DropCollector::BeginTravel(VL_Drop& drop) {
  // Reuses the time record as the start of the journey; from here on it no longer measures the
  // time since spawning.
  drop.SetTimeRec(GetWorld().GetTime().time);
  TravelData data;
  // The start is kept in the space in which the drop will be moved: local to the canvas for a
  // screen drop, world otherwise.
  data.startPosition = drop.ScreenObject() ? drop.GetTransform().LocalPosition() : drop.GetTransform().Position();
  glm::vec2 screen;
  if (TargetScreenCentre(screen)) {
    data.screenTarget = true;
    const engine::Camera* camera = cam_.Get();
    const float depth = camera ? camera->WorldToScreenPoint(drop.GetTransform().Position()).z : 0.0f;
    // The screen target and the drop's depth are fixed at departure, whereas the position of a
    // world target is read anew each frame.
    data.tgtScreenPos = glm::vec3(screen, depth);
  }
  collected_.push_back(engine::Handle<VL_Drop>(&drop));
  travelData_.push_back(data);
}

void VL_DropCollector::Update() {
  engine::World& world = GetWorld();
  const double now = world.GetTime().time;

  if (collectMode == CollectMode::Proximity) {
    if (const engine::Object* c = collector.Value().Get()) {
      const float r = collectRadius.Value();
      // Walks backwards because Collect erases from the list; entries not yet visited keep lower
      // indices and none is skipped.
      for (size_t i = drops_.size(); i-- > 0;) {
        VL_Drop* d = i < drops_.size() ? drops_[i].Get() : nullptr;
        if (!d || !d->Pickable()) continue;
        const glm::vec3 delta = d->GetTransform().Position() - c->GetTransform().Position();
        // Comparing squares avoids a square root; a drop exactly at the radius is not collected.
        if (glm::dot(delta, delta) < r * r) Collect(d);
      }
    }
  }

  if (collectMode == CollectMode::Tap) {
    const std::vector<engine::Touch> touches = VL_InputHelper::GetTouches(world);
    if (!touches.empty()) {
      const glm::vec2 touch = touches.front().position;
      // The setting acts as a fraction of the screen width: 0.05 on a 1920 pixel screen gives 96
      // pixels. Only the first touch counts, but it collects every waiting drop within that
      // radius.
      const float radius = screenPercentageCollectRadius.Value() * world.GetInput().ScreenSize().x;
      for (size_t i = drops_.size(); i-- > 0;) {
        VL_Drop* d = i < drops_.size() ? drops_[i].Get() : nullptr;
        if (!d || !d->Pickable()) continue;
        if (glm::distance(DropScreenPosition(*d), touch) <= radius) {
          Collect(d);
          VL_InputHelper::MarkUsed(world);
        }
      }
    }
  }

  // Runs in every collect mode, so a drop waiting for a tap can also time out. Drops collected by
  // the loops above have already left the list.
  if (delayBehavior != DelayBehavior::None) {
    const double wait = delay.Value();
    for (size_t i = drops_.size(); i-- > 0;) {
      VL_Drop* d = i < drops_.size() ? drops_[i].Get() : nullptr;
      if (!d || now - d->TimeRec() <= wait) continue;
      if (delayBehavior == DelayBehavior::DisappearAfterDelay)
        Disappear(*d);
      else
        Collect(d);
    }
  }

  // While the target is missing, travelling drops stay listed and are not moved. Past this check
  // the target can be used without a further test.
  if (onCollectBehavior != OnCollectBehavior::TravelToTarget || !travelTarget.Value()) return;
  const float seconds = travelTime.Value();
  const float factor = seconds <= 0 ? 10000.0f : 1.0f / seconds;
  const engine::Object* target = travelTarget.Value().Get();
  const engine::Camera* camera = cam_.Get();
  for (size_t i = collected_.size(); i-- > 0;) {
    // A drop destroyed on its way is removed from both lists at the same index, keeping the pairs
    // aligned.
    VL_Drop* d = collected_[i].Get();
    if (!d) {
      collected_.erase(collected_.begin() + static_cast<long>(i));
      travelData_.erase(travelData_.begin() + static_cast<long>(i));
      continue;
    }
    const TravelData& data = travelData_[i];
    const float t = static_cast<float>(now - d->TimeRec()) * factor;
    glm::vec3 goal = target->GetTransform().Position();
    // The goal must be in the same space as startPosition, so each mix of screen or world drop and
    // target has its own conversion. A world drop with a world target needs none.
    if (data.screenTarget && d->ScreenObject()) {
      ScreenToCanvas(glm::vec2(data.tgtScreenPos), goal);
    } else if (data.screenTarget && camera) {
      // The world point under the target at the drop's depth.
      const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(data.tgtScreenPos));
      const glm::vec3 eye = camera->GetTransform().Position();
      const float along = glm::dot(ray.direction, camera->GetTransform().Forward());
      // Depth is measured along the camera's forward axis, but the step is taken along a slanted
      // ray, so it is divided by their cosine: depth 10 at 0.8 gives a distance of 12.5.
      goal = eye + ray.direction * (along > 0 ? data.tgtScreenPos.z / along : data.tgtScreenPos.z);
    } else if (d->ScreenObject() && camera) {
      ScreenToCanvas(glm::vec2(camera->WorldToScreenPoint(goal)), goal);
    }
    const glm::vec3 delta = goal - data.startPosition;
    const float across = std::clamp(t, 0.0f, 1.0f);
    // Height follows the square of time while the other axes are linear, which bends the path:
    // halfway through, x and z have covered half the way and y a quarter.
    const glm::vec3 position = data.startPosition + delta * glm::vec3(across, std::min(t * t, 1.0f), across);
    if (d->ScreenObject())
      d->GetTransform().SetLocalPosition(position);
    else
      d->GetTransform().SetPosition(position);
    // Shrinks the drop over the last tenth of the journey; at t = 0.95 the scale is 0.5.
    if (t > 0.9f) d->GetTransform().SetLocalScale(glm::vec3(1 - std::clamp((t - 0.9f) * 10, 0.0f, 1.0f)));
    if (t >= 1) {
      // Completion comes on arrival, which is when a currency drop announces its new total.
      d->OnComplete();
      if (onEndTravelEvent) onEndTravelEvent->Raise(engine::Handle<VL_Drop>(d));
      collected_.erase(collected_.begin() + static_cast<long>(i));
      travelData_.erase(travelData_.begin() + static_cast<long>(i));
      Deactivate(*d);
      // Undoes the shrinking, so the pooled object is full size for its next use.
      d->GetTransform().SetLocalScale(glm::vec3(1));
    }
  }
}

void SpawnDropAtPoint::Reflect(engine::ClassBuilder<SpawnDropAtPoint>& c) {
  c.Field("spawnEvent", &SpawnDropAtPoint::spawnEvent)
      .Field("value", &SpawnDropAtPoint::value)
      .Field("dropPool", &SpawnDropAtPoint::dropPool)
      .Field("screenSpace", &SpawnDropAtPoint::screenSpace)
      .Field("resourceEvent", &SpawnDropAtPoint::resourceEvent)
      .Field("itemIdVariable", &SpawnDropAtPoint::itemIdVariable)
      .Field("itemId", &SpawnDropAtPoint::itemId);
}

void SpawnDropAtPoint::Do(const glm::vec3& position) {
  glm::vec3 at = position;
  if (!screenSpace) {
    // The point is sent in screen coordinates: a world position is projected through the main
    // camera, or passed unchanged when there is none, and screenSpace marks one that needs no
    // projection.
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (camera) at = camera->WorldToScreenPoint(position);
  }
  if (spawnEvent) spawnEvent->Raise(VL_DropSpawnData{dropPool, at, value.Value()});
  if (resourceEvent) {
    // The item id is written before the event is raised, so that its listeners read the id
    // belonging to this request.
    if (itemIdVariable) itemIdVariable->SetValue(itemId);
    resourceEvent->Raise();
  }
}

}  // namespace Vorlund
