/*
 * Backs a component's switches, routines and delayed calls with its world's services, keeping only
 * its own flags and links here. SetObject must run first: without an object the routine and
 * delayed-call requests do nothing, while Name dereferences the link unchecked. Delayed calls wait
 * in one list shared by the whole world, so cancelling and querying pick out this component's
 * entries by owner.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetObject(Object* object) {
  object_ = object;
  world_ = object ? &object->GetWorld() : nullptr;
  transform_ = object ? &object->GetTransform() : nullptr;
}
const std::string& Component::Name() const { return object_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // Under an inactive object only the flag changes, and no enable or disable reaches the world.
  if (!object_ || !object_->ActiveInHierarchy()) return;
  if (enabled)
    GetWorld().EnableComponent(*this);
  else if (running_)
    GetWorld().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_ || !object_->ActiveInHierarchy() || destroyed_) {
    if (object_)
      GetWorld().GetLog().Warning("routine not started: object '" + object_->Name() + "' is inactive");
    return {};
  }
  return GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (object_) GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (object_) GetWorld().Routines().StopAllHostedBy(this);
}

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  if (!object_) return;
  World& world = GetWorld();
  // The due time is absolute: a 0.5 second delay asked for at time 12 is stored as 12.5. The
  // handle reads as empty once the component is destroyed.
  world.DelayedCalls().push_back({Handle<Component>(this), name, world.GetTime().time + delaySeconds, std::move(call)});
}

void Component::InvokeRealtime(const std::string& name, float delaySeconds, std::function<void()> call) {
  if (!object_) return;
  World& world = GetWorld();
  world.DelayedCalls().push_back(
      {Handle<Component>(this), name, world.GetTime().unscaledTime + delaySeconds, std::move(call), true});
}

void Component::CancelInvoke(const std::string& name) {
  if (!object_) return;
  // Removes every call of that name, on either clock, since names need not be unique.
  std::erase_if(GetWorld().DelayedCalls(), [&](const World::DelayedCall& c) {
    return c.owner.Get() == this && c.name == name;
  });
}

void Component::CancelInvoke() {
  if (!object_) return;
  std::erase_if(GetWorld().DelayedCalls(), [&](const World::DelayedCall& c) { return c.owner.Get() == this; });
}

bool Component::IsInvoking(const std::string& name) const {
  if (!object_) return false;
  const auto& calls = GetWorld().DelayedCalls();
  return std::any_of(calls.begin(), calls.end(),
                     [&](const World::DelayedCall& c) { return c.owner.Get() == this && c.name == name; });
}

}  // namespace engine
