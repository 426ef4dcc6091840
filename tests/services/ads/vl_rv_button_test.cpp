/*
 * Checks how a rewarded-video button moves between idle and pending. A click sends one request and
 * makes the button listen for the manager's completion, failure and cancel channels; an answer
 * that concerns it, or being disabled, takes it back to idle. The fixture only records requests,
 * so a test plays the ad side by raising an answer channel itself and then reads heard, Watched
 * and RegisteredToEvents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "services/ads/VL_RVButton.h"
#include "support/TestWorld.h"

namespace vl_rv_button_test {

using StringChannel = engine::EventChannel<std::string>;

// A button wired to a manager whose request channel is answered by the test.
struct RVButtonFixture : ::testing::Test {
  engine::World world{testing_support::QuietConfig()};
  services::VL_RVManager* manager = nullptr;
  services::VL_RVButton* rv = nullptr;
  std::vector<std::string> requests, heard;

  void SetUp() override {
    auto& assets = world.Assets();
    manager = assets.Create<services::VL_RVManager>("rvManager", [&](services::VL_RVManager& m) {
      m.rvRequest = assets.Create<StringChannel>("request");
      m.rvCompletedListener = assets.Create<StringChannel>("complete");
      m.rvFailedListener = assets.Create<StringChannel>("fail");
      m.rvCancelledListener = assets.Create<StringChannel>("cancel");
    });
    // Recorded but not answered, so the button stays pending until a test raises an answer.
    manager->rvRequest->Register(&requests, nullptr, [this](const std::string& p) { requests.push_back(p); });
    auto* o = world.CreateObject("button");
    // Kept inactive until the manager, placement and callbacks are set, so the button becomes
    // active fully wired.
    o->SetActive(false);
    o->AddComponent<engine::Button>();
    rv = o->AddComponent<services::VL_RVButton>();
    rv->manager = manager;
    rv->rvPlacement = std::string("skin");
    rv->onRvSuccess.AddListener([this](const std::string& p) { heard.push_back("success " + p); });
    rv->onRvFail.AddListener([this](const std::string& p) { heard.push_back("fail " + p); });
    rv->onComplete.AddListener([this](const std::string& p) { heard.push_back("complete " + p); });
    o->SetActive(true);
  }
  void Click() { rv->Button()->onClick.Invoke(); }
};

TEST_F(RVButtonFixture, NeedsAsManyVideosAsAskedBeforeCompleting) {
  // Each completion raises the success callback, and the second one then raises complete as well.
  // The count goes from 0 to 1 and back to 0, ready for another round.
  rv->rvToWatch = 2;
  Click();
  manager->rvCompletedListener->Raise("skin");
  EXPECT_EQ(heard, (std::vector<std::string>{"success skin"}));
  EXPECT_EQ(rv->Watched(), 1);
  Click();
  manager->rvCompletedListener->Raise("skin");
  EXPECT_EQ(heard, (std::vector<std::string>{"success skin", "success skin", "complete skin"}));
  EXPECT_EQ(rv->Watched(), 0);
  EXPECT_EQ(requests, (std::vector<std::string>{"skin", "skin"}));
}

TEST_F(RVButtonFixture, StaysPendingForOtherPlacementsAndIgnoresClicksMeanwhile) {
  Click();
  Click();
  EXPECT_EQ(requests.size(), 1u);
  // A completion for another placement neither counts nor ends the wait.
  manager->rvCompletedListener->Raise("chest");
  EXPECT_TRUE(rv->RegisteredToEvents());
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(rv->Watched(), 0);
}

TEST_F(RVButtonFixture, AnyFailureAnswersAndACancelOfItsOwnPlacementFreesItSilently) {
  Click();
  // Failures are not matched against the button's own placement, and the callback passes on the
  // placement that was raised. Cancels are matched.
  manager->rvFailedListener->Raise("other");
  EXPECT_EQ(heard, (std::vector<std::string>{"fail other"}));
  EXPECT_FALSE(rv->RegisteredToEvents());

  heard.clear();
  Click();
  manager->rvCancelledListener->Raise("other");
  EXPECT_TRUE(rv->RegisteredToEvents());
  manager->rvCancelledListener->Raise("skin");
  EXPECT_FALSE(rv->RegisteredToEvents());
  EXPECT_TRUE(heard.empty());
  // Answers after it went idle reach nothing.
  manager->rvCompletedListener->Raise("skin");
  EXPECT_TRUE(heard.empty());
}

TEST_F(RVButtonFixture, DisablingReturnsToIdleWithoutAnswer) {
  Click();
  rv->SetEnabled(false);
  EXPECT_FALSE(rv->RegisteredToEvents());
  manager->rvCompletedListener->Raise("skin");
  EXPECT_TRUE(heard.empty());
  // A handler left on the shared channel would still call into the disabled button.
  EXPECT_EQ(manager->rvCompletedListener->HandlerCount(), 0u);
  rv->SetEnabled(true);
  Click();
  // The pending state did not survive the disabling: this click sends a second request instead of
  // being ignored.
  EXPECT_EQ(requests.size(), 2u);
}

}  // namespace vl_rv_button_test
