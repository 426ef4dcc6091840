/*
 * Exercises references that pick their source by mode, child channels that pass raises on to a
 * main channel, and a listener fed by several channel references. Tests on the fixture create
 * assets and objects in code inside a quiet world, while the child channel test loads JSON from a
 * temporary directory so that names are resolved by the content loader. Raises are checked
 * straight after the call, with no frame run between, so delivery has to be synchronous.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "framework/events/VL_ChannelReference.h"
#include "framework/events/VL_ChildChannel.h"
#include "framework/events/VL_SimpleChannelListener.h"
#include "framework/events/VL_ValueReference.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace vl_references_test {

using namespace Vorlund;
using engine::Void;

class VLReferenceTest : public ::testing::Test {
 protected:
  engine::World world{testing_support::QuietConfig()};
};

TEST_F(VLReferenceTest, ValueReferenceReadsAndWritesItsSource) {
  VL_IntReference inlineRef(4);
  EXPECT_EQ(inlineRef.Mode(), ValueReferenceMode::Value);
  EXPECT_EQ(static_cast<int>(inlineRef), 4);
  inlineRef.SetValue(6);
  EXPECT_EQ(inlineRef.Value(), 6);

  auto* variable = world.Assets().Create<engine::Variable<int>>("v");
  VL_IntReference viaVariable;
  viaVariable.mode = ValueReferenceMode::Variable;
  viaVariable.variable = variable;
  viaVariable.SetValue(9);
  EXPECT_EQ(variable->Value(), 9);

  // Missing sources read the default and ignore writes, for every mode.
  for (auto mode : {ValueReferenceMode::Constant, ValueReferenceMode::Variable, ValueReferenceMode::Instancer,
                    static_cast<ValueReferenceMode>(7)}) {
    // The inline text is set first so that a fallback to it would show: Value() has to give ""
    // although value still holds "inline". The cast of 7 adds a mode outside the named ones.
    VL_StringReference empty("inline");
    empty.mode = mode;
    EXPECT_EQ(empty.Value(), "");
    empty.SetValue("ignored");
    EXPECT_EQ(empty.value, "inline");
  }
}

TEST_F(VLReferenceTest, WritingAConstantWarnsAndKeepsItsValue) {
  auto* constant = world.Assets().Create<engine::Constant<float>>("c");
  constant->value = 2.5f;
  VL_FloatReference ref;
  ref.mode = ValueReferenceMode::Constant;
  ref.constant = constant;
  // The capture opens before the write, so the warning raised by SetValue falls inside it.
  engine::LogCapture log(world.GetLog());
  ref.SetValue(1);
  EXPECT_FLOAT_EQ(ref.Value(), 2.5f);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1);
}

TEST(VLChildChannel, ForwardsOnlyRaisesMadeWithAPayload) {
  testing_support::TempDir dir;
  dir.Write("main.json", R"({"type": "IntEventChannel"})");
  dir.Write("child.json", R"({"type": "VL_IntChildChannel", "mainEvent": "main"})");
  dir.Write("voidMain.json", R"({"type": "VoidEventChannel"})");
  dir.Write("voidChild.json", R"({"type": "VL_VoidChildChannel", "mainEvent": "voidMain"})");
  engine::WorldConfig config = testing_support::QuietConfig();
  config.contentDir = dir.Path();
  config.types = game::GameTypeRegistry();
  engine::World world(config);
  auto* child = world.Assets().Load<VL_IntChildChannel>("child");
  auto* main = world.Assets().Load<engine::EventChannel<int>>("main");
  ASSERT_TRUE(child && main);
  std::vector<std::string> order;
  main->Register(&order, nullptr, [&](const int& v) { order.push_back("main " + std::to_string(v)); });
  child->RegisterNoPayload(&order, nullptr, [&] { order.push_back("child any"); });
  child->Register(&order, nullptr, [&](const int& v) { order.push_back("child " + std::to_string(v)); });
  // One raise with a payload runs in a fixed order: the child's no-payload handler, then the main
  // channel, then the child's own payload handler.
  child->Raise(3);
  EXPECT_EQ(order, (std::vector<std::string>{"child any", "main 3", "child 3"}));
  order.clear();
  // Without a payload only "child any" is added, since there is no value to forward. Raising main
  // with 4 adds "main 4" alone, so nothing travels back from main to child.
  child->Raise();
  main->Raise(4);
  EXPECT_EQ(order, (std::vector<std::string>{"child any", "main 4"}));

  auto* voidChild = world.Assets().Load<VL_VoidChildChannel>("voidChild");
  auto* voidMain = world.Assets().Load<engine::VoidEventChannel>("voidMain");
  int mainHeard = 0;
  voidMain->RegisterNoPayload(&mainHeard, nullptr, [&] { ++mainHeard; });
  voidChild->Raise();
  EXPECT_EQ(mainHeard, 0);
  // Void{} is an empty value but still counts as a payload, so this overload forwards where the
  // bare Raise() did not.
  voidChild->Raise(Void{});
  EXPECT_EQ(mainHeard, 1);
}

TEST_F(VLReferenceTest, SimpleListenerIgnoresEmptyReferencesAndStopsWhenDisabled) {
  auto* channel = world.Assets().Create<engine::VoidEventChannel>("c");
  auto* o = world.CreateObject("o");
  // The object stays inactive until its references are filled in, because activation is when the
  // listener registers with them.
  o->SetActive(false);
  auto* listener = o->AddComponent<VL_SimpleVoidListener>();
  listener->eventReferences.resize(2);  // the first yields nothing
  listener->eventReferences[1].channel = channel;
  int heard = 0;
  listener->onRaise.AddListener([&](const Void&) { ++heard; });
  o->SetActive(true);
  int plain = 0;
  channel->RegisterNoPayload(&plain, nullptr, [&] { ++plain; });
  channel->Raise();  // without a payload: reaches the listener and the plain handler alike
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(plain, 1);
  listener->SetEnabled(false);
  channel->Raise();
  EXPECT_EQ(heard, 1);
}

TEST_F(VLReferenceTest, ChannelReferenceResolvesByMode) {
  auto* event = world.Assets().Create<engine::EventChannel<bool>>("e");
  auto* o = world.CreateObject("o");
  auto* instancer = o->AddComponent<engine::ChannelInstancer<bool>>();
  struct H {
    int n = 0;
    void On(const bool&) { ++n; }
  } h;
  VL_BoolChannelReference ref;
  ref.eventValue = event;
  // The mode is still the default here, which resolves to eventValue; the raise below brings n to
  // 1.
  ref.Register<&H::On>(&h);
  ref.Raise(true);
  ref.mode = ChannelReferenceMode::Instancer;
  ref.Raise(true);  // no instancer set: nothing
  ref.eventInstancerValue = instancer;
  // Registration goes to the channel the current mode selects, so h must register again for the
  // instancer. Its raise brings n to 2; the payload false counts like any other.
  ref.Register<&H::On>(&h);
  instancer->Channel()->Raise(false);
  ref.mode = ChannelReferenceMode::ChildEvent;
  ref.Raise(true);  // no child set: nothing
  EXPECT_EQ(h.n, 2);
}

}  // namespace vl_references_test
