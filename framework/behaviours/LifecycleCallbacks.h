/*
 * Forwards each lifecycle override to one response list with no arguments and no state in between,
 * so authored responses run directly inside the engine's call.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/ResponseList.h"

namespace Vorlund {

// Invokes its callbacks when it is created, started, enabled, disabled and destroyed.
class LifecycleCallbacks : public engine::Component {
 public:
  engine::ResponseList<> onCreated;
  engine::ResponseList<> onStarted;
  // Enabling and disabling can happen repeatedly, so responses in this list and in onDisabled
  // should bear being run more than once.
  engine::ResponseList<> onEnabled;
  engine::ResponseList<> onDisabled;
  engine::ResponseList<> onDestroyed;

  // The strings are the names the lists are exposed under, separate from the C++ identifiers.
  static void Reflect(engine::ClassBuilder<LifecycleCallbacks>& c) {
    c.Field("onCreated", &LifecycleCallbacks::onCreated)
        .Field("onStarted", &LifecycleCallbacks::onStarted)
        .Field("onEnabled", &LifecycleCallbacks::onEnabled)
        .Field("onDisabled", &LifecycleCallbacks::onDisabled)
        .Field("onDestroyed", &LifecycleCallbacks::onDestroyed);
  }

 protected:
  void Awake() override { onCreated.Invoke(); }
  void Start() override { onStarted.Invoke(); }
  void OnEnable() override { onEnabled.Invoke(); }
  void OnDisable() override { onDisabled.Invoke(); }
  void OnDestroy() override { onDestroyed.Invoke(); }
};

}  // namespace Vorlund
