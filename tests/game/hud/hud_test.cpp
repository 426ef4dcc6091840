/*
 * Checks that the level label writes its text when its object is switched on and again when the
 * level variable changes, with level 0 shown as the tutorial.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelLabel.h"
#include "support/TestWorld.h"

namespace hud_test {

class HudTest : public ::testing::Test {
 protected:
  engine::World world{testing_support::QuietConfig()};
  engine::EventChannel<int>* levelChanged = world.Assets().Create<engine::EventChannel<int>>("changed");
  engine::Variable<int>* level = world.Assets().Create<engine::Variable<int>>("level");
};

TEST_F(HudTest, TheLabelFollowsTheLevelNumber) {
  // Links the variable to its channel, so that the second SetValue can reach the label while it is
  // on.
  level->changed = levelChanged;
  auto* o = world.CreateObject("label");
  o->SetActive(false);
  auto* text = o->AddComponent<engine::Text>();
  auto* label = o->AddComponent<game::LevelLabel>();
  label->currentLevel = level;
  label->label = text;
  level->SetValue(3);
  o->SetActive(true);
  EXPECT_EQ(text->GetText(), "Level 3");
  level->SetValue(0);
  EXPECT_EQ(text->GetText(), "Tutorial");
}

}  // namespace hud_test
