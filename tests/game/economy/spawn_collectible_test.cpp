/*
 * Runs the spawn action against a real pool, first with no pool set and then with automatic
 * collection off and on. The pool's create callback is how the test gets hold of the spawned
 * object, and the collect counter is hung on there, early enough to catch a pickup made within Do
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/pools/VL_PoolObject.h"
#include "game/GameTypes.h"
#include "game/board/CollectiblePiece.h"
#include "game/economy/SpawnCollectibleAtPoint.h"
#include "support/TestWorld.h"

namespace spawn_collectible_test {

TEST(SpawnCollectibleAtPoint, PlacesAPooledCollectibleAndPicksItUpOnlyWhenAsked) {
  auto config = testing_support::QuietConfig();
  config.types = game::GameTypeRegistry();
  engine::World world(config);
  auto* key = world.Assets().Create<engine::Template>("templates/key");
  key->CreateRoot(world, "Key").AddComponent<game::CollectiblePiece>();
  auto* pool = world.Assets().Create<Vorlund::VL_PoolObject>("pools/keys");
  pool->SetTemplate(key);
  pool->capacity = 4;
  auto* spawn = world.Assets().Create<game::SpawnCollectibleAtPoint>("economy/spawnKey");

  spawn->Do({1, 0, 2});  // no pool: nothing
  spawn->pool = pool;
  for (bool autoCollect : {false, true}) {
    SCOPED_TRACE(autoCollect);
    spawn->autoCollect = autoCollect;
    engine::Object* made = nullptr;
    int collected = 0;
    // Set again in each round, because the callback holds references to made and collected, which
    // are locals of that round.
    pool->SetOnCreate([&](engine::Object& o) {
      made = &o;
      o.GetComponent<game::CollectiblePiece>()->onCollect.AddListener([&collected] { ++collected; });
    });
    spawn->Do({1, 0, 2});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTransform().Position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(collected, autoCollect ? 1 : 0);
  }
}

}  // namespace spawn_collectible_test
