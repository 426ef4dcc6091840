/*
 * Exercises a per-world registry that holds one component per exact class. Register fills or
 * replaces the entry of a class, GetRegistered reads it and gives null when it is empty or its
 * object was destroyed, and Unregister or Clear empties it. The registering component ties an
 * entry to its own enabled state and uses the target's real class as the key.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/utility/VL_InstanceLocator.h"
#include "framework/utility/VL_RegisterToInstanceLocator.h"
#include "support/TestWorld.h"

namespace vl_instance_locator_test {

using Vorlund::VL_InstanceLocator;
using Vorlund::VL_RegisterToInstanceLocator;

// Two empty classes, one derived from the other, tell an exact class match from a base class
// match.
struct Service : engine::Component {};
struct SpecialService : Service {};

class VLInstanceLocatorTest : public ::testing::Test {
 protected:
  engine::World world{testing_support::QuietConfig()};
  VL_InstanceLocator& locator = world.Get<VL_InstanceLocator>();
};

TEST_F(VLInstanceLocatorTest, ASecondRegistrationWarnsOnceAndReplaces) {
  EXPECT_EQ(locator.GetRegistered<Service>(), nullptr);
  EXPECT_FALSE(locator.IsRegistered<Service>());
  auto* first = world.CreateObject("a")->AddComponent<Service>();
  auto* second = world.CreateObject("b")->AddComponent<Service>();
  engine::LogCapture log(world.GetLog());
  locator.Register<Service>(nullptr);  // ignored
  locator.Register(first);
  EXPECT_EQ(log.Lines().size(), 0u);
  locator.Register(second);
  EXPECT_EQ(log.Count("[VL] Instance Locator: Object reference has been overridden."), 1);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1);
  EXPECT_EQ(locator.GetRegistered<Service>(), second);
  locator.Unregister<Service>();
  EXPECT_FALSE(locator.IsRegistered<Service>());
}

TEST_F(VLInstanceLocatorTest, TypesMatchExactlyAndEntriesAreWeak) {
  auto* special = world.CreateObject("s")->AddComponent<SpecialService>();
  locator.Register(special);
  EXPECT_EQ(locator.GetRegistered<Service>(), nullptr);
  EXPECT_EQ(locator.GetRegistered<SpecialService>(), special);
  // The template argument picks the key, so the same object now sits under two classes.
  locator.Register<Service>(special);  // under the base class explicitly
  EXPECT_EQ(locator.GetRegistered<Service>(), special);

  // A destroyed object that never unregistered reads as not registered.
  world.Destroy(&special->GetObject());
  // The entries are read after a frame, once the destruction has gone through. Both keys held this
  // object, so both must read as empty.
  world.Step(1.0f / 60);
  EXPECT_EQ(locator.GetRegistered<SpecialService>(), nullptr);
  EXPECT_FALSE(locator.IsRegistered<Service>());

  // One locator per world.
  engine::World other(testing_support::QuietConfig());
  locator.Register(world.CreateObject("t")->AddComponent<Service>());
  EXPECT_FALSE(other.Get<VL_InstanceLocator>().IsRegistered<Service>());
  locator.Clear();
  EXPECT_FALSE(locator.IsRegistered<Service>());
}

TEST_F(VLInstanceLocatorTest, RegisteringComponentAddsWhileEnabledUnderTheTargetsOwnClass) {
  engine::Object* o = world.CreateObject("o");
  // The object is inactive while it is put together, so the registrar is first enabled with its
  // target already set.
  o->SetActive(false);
  auto* special = o->AddComponent<SpecialService>();
  auto* registrar = o->AddComponent<VL_RegisterToInstanceLocator>();
  registrar->component = special;
  o->SetActive(true);
  EXPECT_EQ(locator.GetRegistered<SpecialService>(), special);

  // Replaced meanwhile: disabling still removes the class' entry.
  auto* other = world.CreateObject("other")->AddComponent<SpecialService>();
  locator.Register(other);
  // The entry is removed by class, not by instance, so the other component's registration goes
  // too.
  registrar->SetEnabled(false);
  EXPECT_FALSE(locator.IsRegistered<SpecialService>());
  registrar->SetEnabled(true);
  EXPECT_EQ(locator.GetRegistered<SpecialService>(), special);
}

}  // namespace vl_instance_locator_test
