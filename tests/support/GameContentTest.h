#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace testing_support {

// A fixture whose world knows the game's classes and reads the content the test writes into
// dir; the world is made on first use, so SetUp can write files first.
class GameContentTest : public ::testing::Test {
 protected:
  engine::World& World() {
    if (!world) {
      engine::WorldConfig config = QuietConfig();
      config.contentDir = dir.Path();
      config.types = game::GameTypeRegistry();
      world = std::make_unique<engine::World>(config);
      world->CreateScene("test");
    }
    return *world;
  }
  template <class T>
  T* Load(const std::string& path) {
    T* asset = World().Assets().template Load<T>(path);
    EXPECT_NE(asset, nullptr) << path;
    return asset;
  }

  TempDir dir;
  std::unique_ptr<engine::World> world;
};

}  // namespace testing_support
