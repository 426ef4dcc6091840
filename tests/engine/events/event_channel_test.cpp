/*
 * Checks whom an event channel calls and in what order, and then the pieces built on channels. A
 * handler is identified by its owner together with its operation, and a raise with a value groups
 * the handlers by whether they take it. The variable test follows a value from SetValue into the
 * two change channels, and the listener test follows an object's activation into its registration
 * with a channel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/events/ChannelListener.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "support/TestWorld.h"

namespace event_channel_test {

using engine::EventChannel;
using engine::Void;
using engine::VoidEventChannel;

struct Listener {
  // Not owned, and shared by the listeners of a test so that one list shows the order across them.
  std::vector<std::string>* log;
  std::string name;
  void OnValue(const int& v) { log->push_back(name + " value " + std::to_string(v)); }
  void OnAny() { log->push_back(name + " any"); }
  void OnOther() { log->push_back(name + " other"); }
};

TEST(EventChannel, NoPayloadHandlersFirstThenPayloadHandlersInRegistrationOrder) {
  EventChannel<int> channel;
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  channel.Register<&Listener::OnValue>(&a);
  channel.Register<&Listener::OnAny>(&b);
  channel.Register<&Listener::OnValue>(&b);
  channel.Register<&Listener::OnAny>(&a);
  // Registered as a value, b any, b value, a any. The raise groups by kind first and keeps the
  // registration order within each kind.
  channel.Raise(5);
  EXPECT_EQ(log, (std::vector<std::string>{"b any", "a any", "a value 5", "b value 5"}));
  log.clear();
  channel.Raise();  // only the handlers that take nothing
  EXPECT_EQ(log, (std::vector<std::string>{"b any", "a any"}));
}

TEST(EventChannel, UnregisterRemovesExactlyTheSameOwnerAndOperation) {
  EventChannel<int> channel;
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  channel.Register<&Listener::OnAny>(&a);
  channel.Register<&Listener::OnOther>(&a);
  channel.Register<&Listener::OnAny>(&b);
  // Only a's OnAny goes. OnOther shares its owner and b's handler shares its operation, so
  // comparing just one half would remove too much.
  channel.Unregister<&Listener::OnAny>(&a);
  channel.Unregister<&Listener::OnAny>(&a);  // a second time removes nothing more
  channel.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a other", "b any"}));
}

TEST(EventChannel, RegisteringAndUnregisteringDuringARaiseIsSafe) {
  EventChannel<int> channel;
  std::vector<std::string> log;
  Listener late{&log, "late"}, victim{&log, "victim"};
  struct Meddler {
    EventChannel<int>* channel;
    Listener* late;
    Listener* victim;
    std::vector<std::string>* log;
    void OnValue(const int& v) {
      log->push_back("meddler " + std::to_string(v));
      // Runs on both raises, so late ends up registered twice; duplicates are not filtered out.
      channel->Register<&Listener::OnValue>(late);
      channel->Unregister<&Listener::OnValue>(victim);
      // Only the value 1 raises again, which ends the nesting after one level.
      if (v == 1) channel->Raise(2);  // nested raise
    }
  } meddler{&channel, &late, &victim, &log};
  channel.Register<&Meddler::OnValue>(&meddler);
  channel.Register<&Listener::OnValue>(&victim);
  channel.Raise(1);
  // The nested raise runs inside the first and already reaches the handler added before it; the
  // outer raise does not, and the handler removed is called by neither.
  EXPECT_EQ(log, (std::vector<std::string>{"meddler 1", "meddler 2", "late value 2"}));
  log.clear();
  channel.Unregister<&Meddler::OnValue>(&meddler);
  channel.Raise(3);
  EXPECT_EQ(log, (std::vector<std::string>{"late value 3", "late value 3"}));  // registered twice
}

TEST(EventChannel, TheVoidChannelReachesBothKindsOfHandler) {
  VoidEventChannel channel;
  int any = 0, payload = 0;
  struct H {
    int* any;
    int* payload;
    void Any() { ++*any; }
    void WithPayload(const Void&) { ++*payload; }
  } h{&any, &payload};
  channel.Register<&H::Any>(&h);
  channel.Register<&H::WithPayload>(&h);
  channel.Raise();
  EXPECT_EQ(any, 1);
  EXPECT_EQ(payload, 1);
  // A typed channel of the empty payload does not: its plain raise reaches only the first kind.
  EventChannel<Void> typed;
  typed.Register<&H::Any>(&h);
  typed.Register<&H::WithPayload>(&h);
  // The counts go on from the first half: any rises from 1 to 2 while payload stays at 1.
  typed.Raise();
  EXPECT_EQ(any, 2);
  EXPECT_EQ(payload, 1);
}

TEST(Variable, EverySetRaisesTheChangeChannelsWithNewAndOld) {
  engine::World world(testing_support::QuietConfig());
  auto* changed = world.Assets().Create<EventChannel<int>>("changed");
  auto* history = world.Assets().Create<EventChannel<engine::ValuePair<int>>>("history");
  auto* v = world.Assets().Create<engine::Variable<int>>("v");
  v->changed = changed;
  v->changedWithHistory = history;
  std::vector<int> seen;
  std::vector<std::pair<int, int>> pairs;
  // The vector's address is passed where the other tests pass the listening object, as a lambda
  // has none.
  changed->Register(&seen, nullptr, [&](const int& x) { seen.push_back(x); });
  history->Register(&pairs, nullptr, [&](const engine::ValuePair<int>& p) { pairs.emplace_back(p.newValue, p.oldValue); });
  v->SetValue(3);
  v->SetValue(3);  // equal values still announce
  v->SetValue(1);
  EXPECT_EQ(seen, (std::vector<int>{3, 3, 1}));
  // Each pair holds the new value, then the old. The first old value is 0, as the variable was not
  // set before, and the repeated 3 gives the pair 3, 3.
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{3, 0}, {3, 3}, {1, 3}}));
  EXPECT_EQ(v->OldValue(), 3);
}

TEST(Instancers, EachObjectGetsItsOwnCopy) {
  engine::World world(testing_support::QuietConfig());
  auto* shared = world.Assets().Create<engine::Variable<bool>>("ready");
  auto* a = world.CreateObject("a");
  a->SetActive(false);
  auto* ia = a->AddComponent<engine::VariableInstancer<bool>>();
  ia->base = shared;
  a->SetActive(true);
  // This instancer gets its base only after it was added to an active object, unlike the first. A
  // value set on the first must reach neither this one nor the shared asset.
  auto* ib = world.CreateObject("b")->AddComponent<engine::VariableInstancer<bool>>();
  ib->base = shared;
  ia->SetValue(true);
  EXPECT_TRUE(ia->Value());
  EXPECT_FALSE(ib->Value());
  EXPECT_FALSE(shared->Value());
}

TEST(ChannelListener, CallsItsResponsesWhileRunning) {
  engine::World world(testing_support::QuietConfig());
  auto* channel = world.Assets().Create<EventChannel<int>>("c");
  auto* o = world.CreateObject("o");
  o->SetActive(false);
  auto* listener = o->AddComponent<engine::ChannelListener<int>>();
  // Set while the object is off, as the listener needs its channel by the time it is enabled.
  listener->channel.channel = channel;
  std::vector<int> got;
  listener->responses.AddListener([&](const int& v) { got.push_back(v); });
  o->SetActive(true);
  channel->Raise(4);
  o->SetActive(false);
  channel->Raise(5);
  EXPECT_EQ(got, (std::vector<int>{4}));
  // A count of 0 shows that the listener took itself off the channel when disabled, instead of
  // staying registered and ignoring the 5.
  EXPECT_EQ(channel->HandlerCount(), 0u);
}

}  // namespace event_channel_test
