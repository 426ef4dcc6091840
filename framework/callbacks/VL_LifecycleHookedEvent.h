/*
 * Turns one chosen lifecycle callback into an authored list of responses. Each override passes its
 * own Hook constant to On, which compares it with hook and invokes onHook only on a match.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ResponseList.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Invokes onHook at the one point of its life chosen by hook.
class VL_LifecycleHookedEvent : public engine::Component {
 public:
  enum class Hook {
    WhenCreated = 0,
    WhenEnabled = 1,
    WhenStarted = 2,
    EachFrame = 3,
    EachPhysicsStep = 4,
    AfterEachFrame = 5,
    WhenDisabled = 6,
    WhenDestroyed = 7,
  };

  Hook hook = Hook::WhenCreated;
  engine::ResponseList<> onHook;

  static void Reflect(engine::ClassBuilder<VL_LifecycleHookedEvent>& c);

 protected:
  void Awake() override { On(Hook::WhenCreated); }
  void OnEnable() override { On(Hook::WhenEnabled); }
  void Start() override { On(Hook::WhenStarted); }
  void Update() override { On(Hook::EachFrame); }
  void FixedUpdate() override { On(Hook::EachPhysicsStep); }
  void LateUpdate() override { On(Hook::AfterEachFrame); }
  void OnDisable() override { On(Hook::WhenDisabled); }
  void OnDestroy() override { On(Hook::WhenDestroyed); }

 private:
  // The comparison runs at every callback, so changing hook at run time takes effect from the next
  // one. With EachFrame the list runs on every Update.
  void On(Hook at) const {
    if (hook == at) onHook.Invoke();
  }
};

}  // namespace Vorlund

// The names stand in the order of the enumerator values, so a new value needs its name at the
// matching position.
SQUAD_ENUM_NAMES(Vorlund::VL_LifecycleHookedEvent::Hook, "WhenCreated", "WhenEnabled", "WhenStarted", "EachFrame",
                 "EachPhysicsStep", "AfterEachFrame", "WhenDisabled", "WhenDestroyed");
