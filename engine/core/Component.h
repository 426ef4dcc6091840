#pragma once
#include <functional>
#include <string>

#include "engine/core/Reflectable.h"
#include "engine/routines/Routine.h"

namespace engine {

class CloneContext;
class Object;
class Transform;
class World;

// A behaviour attached to an object. The world calls the lifecycle hooks:
//   Awake      once, when the object is first active in the hierarchy (even if disabled)
//   OnEnable   each time the component starts running (enabled and object active)
//   Start      once, before the component's first update
//   FixedUpdate / Update / LateUpdate   while running
//   OnDisable  each time it stops running
//   OnDestroy  once, when it is destroyed (only if it had awoken)
//   OnApplicationPause(paused)
class Component : public Reflectable {
 public:
  Component() = default;
  ~Component() override;

  Object& GetObject() const { return *object_; }
  // Kept beside the object, since frames ask for them often.
  World& GetWorld() const { return *world_; }
  Transform& GetTransform() const { return *transform_; }
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: the component receives updates.
  bool IsActiveAndEnabled() const { return running_; }
  bool IsStarted() const { return started_; }
  bool IsDestroyPending() const { return destroyPending_; }

  template <class T>
  T* GetComponent() const;

  // Routines hosted by this component are stopped when its object is deactivated or destroyed.
  // Starting one on a component whose object is inactive logs a warning and starts nothing.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Delayed calls by name, in game time; cancelled by name.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
  // The same in real time, for the interface, which keeps moving while the game is paused.
  void InvokeRealtime(const std::string& name, float delaySeconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The engine's own versions do nothing but note that the class has none, so the frame stops
  // calling them (an override must not call them).
  virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
  virtual void Update() { idleHooks_ |= kIdleUpdate; }
  virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // A copy of a running hierarchy (CopyRunningHierarchy) takes the state a class keeps beside
  // its declared fields from its original here, once the copy has awoken, enabled and started;
  // references go through context. The declared fields are copied already.
  virtual void CopyRunningState(const Component& /*original*/, const CloneContext& /*context*/) {}

 private:
  friend class Object;
  friend class World;
  friend class Cloner;
  // Attaches the component to its object (and so its world and transform).
  void SetObject(Object* object);
  Object* object_ = nullptr;
  World* world_ = nullptr;
  Transform* transform_ = nullptr;
  int32_t runSlot_ = -1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  static constexpr uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  uint8_t idleHooks_ = 0;  // per-frame hooks the class leaves to the engine's empty versions
  int32_t hookSlot_[3] = {-1, -1, -1};  // its place in the world's list of each per-frame hook
};

}  // namespace engine
