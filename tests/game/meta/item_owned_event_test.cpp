/*
 * Two ways of passing a value on are tried: an event asset that copies parts of its payload into
 * variables and raises further channels, and a component that hands a flag to its listeners on its
 * first activation. The event is built from JSON in a temporary directory, so loading by type name
 * and links between assets are exercised too.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "game/GameTypes.h"
#include "game/meta/AwakeBoolEvent.h"
#include "game/meta/ItemOwnedEvent.h"
#include "support/TestWorld.h"

namespace item_owned_event_test {

TEST(ItemOwnedEvent, SetsTheStringVariablesThatAreSetAndRaisesTriggers) {
  testing_support::TempDir dir;
  dir.Write("items/Cowboy.json", R"({"type": "GalleryItem"})");
  dir.Write("vars/name.json", R"({"type": "StringVariable"})");
  dir.Write("vars/payment.json", R"({"type": "StringVariable"})");
  dir.Write("owned.json", R"({"type": "ItemOwnedEvent", "itemName": "vars/name", "payment": "vars/payment"})");
  // No variables are set here, and the null between the two links is passed over. The same channel
  // listed twice is raised twice.
  dir.Write("ownedWithTriggers.json",
            R"({"type": "ItemOwnedEvent", "triggeredEvents": ["done", null, "done"]})");
  dir.Write("done.json", R"({"type": "VoidEventChannel"})");
  engine::WorldConfig config = testing_support::QuietConfig();
  config.contentDir = dir.Path();
  config.types = game::GameTypeRegistry();
  engine::World world(config);
  auto& assets = world.Assets();
  auto* owned = assets.Load<game::ItemOwnedEvent>("owned");
  ASSERT_NE(owned, nullptr) << (assets.Errors().empty() ? "" : assets.Errors()[0]);
  owned->Raise({assets.Load<game::GalleryItem>("items/Cowboy"), "gallery", "coins"});
  EXPECT_EQ(assets.Load<engine::Variable<std::string>>("vars/name")->Value(), "Cowboy");
  EXPECT_EQ(assets.Load<engine::Variable<std::string>>("vars/payment")->Value(), "coins");

  int done = 0;
  assets.Load<engine::VoidEventChannel>("done")->RegisterNoPayload(&done, nullptr, [&] { ++done; });
  // A null item is accepted here, where there is no itemName variable to fill.
  assets.Load<game::ItemOwnedEvent>("ownedWithTriggers")->Raise({nullptr, "chest", "free"});
  EXPECT_EQ(done, 2);
}

TEST(AwakeBoolEvent, HandsTheFlagToItsResponsesWhenCreated) {
  engine::World world(testing_support::QuietConfig());
  auto* flag = world.Assets().Create<engine::Variable<bool>>("flag");
  flag->value = true;
  auto* o = world.CreateObject("o");
  o->SetActive(false);
  auto* c = o->AddComponent<game::AwakeBoolEvent>();
  c->variable = flag;
  std::vector<bool> got;
  c->onAwake.AddListener([&](const bool& b) { got.push_back(b); });
  o->SetActive(true);
  // Switching off and on again calls nothing more, so got holds one value.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(got, (std::vector<bool>{true}));
}

}  // namespace item_owned_event_test
