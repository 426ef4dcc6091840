#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/events/Variable.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/TestWorld.h"

namespace asset_provider_test {

// A folder of "*.num" files, each a whole number made into an IntConstant; other text is an error
// that names the file. The maker may load other assets while it works.
std::shared_ptr<const engine::TypeRegistry> Types() {
  static auto registry = [] {
    auto r = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*r);
    r->AddAssetProvider(
        {"numbers/", ".num",
         [](engine::World& world, const std::string&, const std::string& text, const std::string& file,
            std::vector<std::string>& errors) -> std::unique_ptr<engine::Asset> {
           auto made = std::make_unique<engine::Constant<int>>();
           try {
             made->value = std::stoi(text);
           } catch (...) {
             errors.push_back(file + ": line 1: not a number");
             return nullptr;
           }
           if (auto* offset = world.Assets().Load<engine::Constant<int>>("offsets/base")) made->value += offset->value;
           return made;
         }});
    return r;
  }();
  return registry;
}

class AssetProviderTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::unique_ptr<engine::World> world;

  void Start() {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = dir.Path();
    config.types = Types();
    world = std::make_unique<engine::World>(config);
  }
};

TEST_F(AssetProviderTest, AProvidersFolderIsReadThroughItOnFirstUseAndByLoadAll) {
  dir.Write("numbers/seven.num", "7");
  dir.Write("numbers/nine.num", "9");
  dir.Write("numbers/stray.json", R"({"type": "IntConstant", "value": 1})");  // not the folder's format
  dir.Write("offsets/base.json", R"({"type": "IntConstant", "value": 100})");
  dir.Write("settings/uses.json", R"({"type": "IntValueList", "items": [1]})");
  Start();

  // Named from another asset's path before anything else loaded it.
  auto* seven = world->Assets().Load<engine::Constant<int>>("numbers/seven");
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->value, 107);
  EXPECT_EQ(seven->Path(), "numbers/seven");
  EXPECT_EQ(seven->Name(), "seven");
  EXPECT_EQ(world->Assets().Load("numbers/seven"), seven);  // made once
  EXPECT_EQ(world->Assets().Load("numbers/stray"), nullptr);

  // offsets/base, settings/uses and the two numbers: the stray JSON is not the folder's.
  EXPECT_EQ(world->Assets().LoadAll(), 4u);
  EXPECT_TRUE(world->Assets().Errors().empty()) << world->Assets().Errors().front();
  EXPECT_TRUE(world->Assets().Has("numbers/nine"));
}

TEST_F(AssetProviderTest, ErrorsOfAProvidedFileNameTheFile) {
  dir.Write("numbers/bad.num", "seven");
  Start();
  EXPECT_EQ(world->Assets().Load("numbers/bad"), nullptr);
  EXPECT_EQ(world->Assets().Load("numbers/missing"), nullptr);
  const auto& errors = world->Assets().Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "content/numbers/bad.num: line 1: not a number");
}

}  // namespace asset_provider_test
