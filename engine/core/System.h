#pragma once

namespace engine {

class World;

// An engine service owned by one world (physics, tweens, animation, UI, platform services).
// It gets the frame phases it needs; everything else it does on request.
class System {
 public:
  explicit System(World& world) : world_(world) {}
  virtual ~System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  virtual void BeginFrame() {}               // after input, before the physics steps
  virtual void FixedStep(float /*dt*/) {}    // once per physics step, after FixedUpdate
  virtual void Animate(float /*dt*/) {}      // after the late updates: tweens, animators, effects
  virtual void EndFrame() {}                 // after the destroy queue

  World& GetWorld() const { return world_; }

 private:
  World& world_;
};

}  // namespace engine
