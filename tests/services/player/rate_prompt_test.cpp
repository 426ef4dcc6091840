/*
 * Checks when the rating prompt appears, what ends it for good, and what a skip or a rating sends
 * out. Each test builds its own RateRig, which wires a RateManager to variables, event channels
 * and UI objects and counts what the manager raises on them. A test moves the level through After,
 * then skips or rates, and runs frames before looking at results that come with a delay. The level
 * last prompted at and the stored flag carry over between calls on one rig, so the order of the
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/InAppReview.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "services/analytics/AttributionData.h"
#include "services/player/RateManager.h"
#include "support/TestWorld.h"

namespace rate_prompt_test {

// world comes first because the initializers of the assets below create them in it. The channel
// callbacks capture this, so a rig has to stay where it was built.
struct RateRig {
  engine::World world{[] {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.types = game::GameTypeRegistry();
    config.productName = "Swipe Squad";
    return config;
  }()};
  engine::Variable<int>* level = world.Assets().Create<engine::Variable<int>>("level");
  engine::Variable<int>* stars = world.Assets().Create<engine::Variable<int>>("stars");
  engine::Variable<int>* minimum = world.Assets().Create<engine::Variable<int>>("minimum");
  engine::ValueList<int>* levels = world.Assets().Create<engine::ValueList<int>>("levels");
  engine::VoidEventChannel* show = world.Assets().Create<engine::VoidEventChannel>("show");
  engine::VoidEventChannel* hide = world.Assets().Create<engine::VoidEventChannel>("hide");
  services::AttributionDataEvent* af = world.Assets().Create<services::AttributionDataEvent>("af");
  services::RateManager* rate = nullptr;
  engine::Button* rateButton = nullptr;
  engine::Text* title = nullptr;
  std::vector<engine::Image*> starImages;
  std::vector<services::AttributionData> reported;
  int shown = 0, hidden = 0;

  RateRig() {
    // The lowest rating that opens the review: with 4 here, a 4 opens it and a 2 does not.
    minimum->SetValue(4);
    levels->items = {5, 15, 30};
    show->RegisterNoPayload(this, &shown, [this] { ++shown; });
    hide->RegisterNoPayload(this, &hidden, [this] { ++hidden; });
    af->Register(this, &reported, [this](const services::AttributionData& d) { reported.push_back(d); });
    auto* o = world.CreateObject("rate");
    // Kept inactive until all the fields below are set, so that the manager becomes active with
    // its references in place.
    o->SetActive(false);
    rateButton = world.CreateObject("button", o)->AddComponent<engine::Button>();
    title = world.CreateObject("title", o)->AddComponent<engine::Text>();
    rate = o->AddComponent<services::RateManager>();
    for (int i = 0; i < 5; ++i) {
      starImages.push_back(world.CreateObject("star", o)->AddComponent<engine::Image>());
      rate->starsImage.emplace_back(starImages.back());
    }
    rate->ShowRatePopup = show;
    rate->HideRatePopUp = hide;
    rate->starsRate = stars;
    rate->minRequiredStars = minimum;
    rate->currentLevel = level;
    rate->levelsIndexWhereToShowRate = levels;
    rate->starON = "on";
    rate->starOFF = "off";
    rate->rateBT = rateButton;
    rate->title = title;
    rate->afEvent = af;
    o->SetActive(true);
  }
  // Shows the prompt after level n if it is due; true when it showed.
  bool After(int n) {
    // Compares the counter around the check, so it works for repeated prompts. A prompt that is
    // decided but still waits for its channel counts as not shown.
    const int before = shown;
    level->SetValue(n);
    rate->CheckIfToShowRatePanel();
    return shown > before;
  }
  std::vector<std::string> SentToAttribution() {
    const auto& lines = world.Get<engine::AttributionService>().File().Lines();
    return {lines.begin(), lines.end()};
  }
};

TEST(RatePrompt, ShowsOncePerListedLevelUntilTheLastAndSkippingBringsItBack) {
  RateRig rig;
  EXPECT_EQ(rig.title->GetText(), "Like Swipe Squad?");
  EXPECT_FALSE(rig.After(4));
  EXPECT_TRUE(rig.After(5));
  rig.rate->SkipPressed();
  // At 60 frames a second, 20 frames are about 0.33 s, just past the delay of the hide.
  rig.world.RunFrames(20);
  EXPECT_EQ(rig.hidden, 1) << "hidden 0.3 s after the skip";
  ASSERT_EQ(rig.SentToAttribution().size(), 1u);
  EXPECT_NE(rig.SentToAttribution()[0].find("skip_rating"), std::string::npos);
  EXPECT_TRUE(rig.reported.empty()) << "a skip goes to the attribution service itself";
  EXPECT_TRUE(rig.After(15));
  EXPECT_FALSE(rig.After(15)) << "back at the same level right after";
  EXPECT_TRUE(rig.After(30)) << "the last listed level, for the last time";
  EXPECT_EQ(rig.world.Store().GetInt(services::RateManager::kShowedKey, 0), 1);
  // Level 5 is listed, but the flag stored at level 30 now rules out further prompts.
  EXPECT_FALSE(rig.After(5));
  EXPECT_FALSE(rig.After(30));
}

// Decided on the win, shown only once the screens of that win are gone.
TEST(RatePrompt, WaitsForItsChannelBeforeShowing) {
  RateRig rig;
  auto* after = rig.world.Assets().Create<engine::VoidEventChannel>("after");
  // Switched off and on around the assignment because the rig has already activated the manager
  // without this channel.
  rig.rate->GetObject().SetActive(false);
  rig.rate->showAfterEvent = after;
  rig.rate->GetObject().SetActive(true);
  EXPECT_FALSE(rig.After(5));
  EXPECT_TRUE(rig.rate->Pending());
  after->Raise();
  EXPECT_EQ(rig.shown, 1);
  after->Raise();  // nothing more was decided
  // Level 6 is not in the list, so the raise that follows has nothing to show.
  EXPECT_FALSE(rig.After(6));
  after->Raise();
  EXPECT_EQ(rig.shown, 1);
}

TEST(RatePrompt, AnyRatingEndsThePromptsAndOnlyAHighOneOpensTheReview) {
  // One rating below the rig's minimum of 4 and one exactly on it. Each gets a fresh rig, since a
  // rating ends the prompts.
  for (int given : {2, 4}) {
    SCOPED_TRACE(given);
    RateRig rig;
    ASSERT_TRUE(rig.After(5));
    rig.stars->SetValue(given);
    rig.rate->Rate();
    rig.world.RunFrames(20);
    EXPECT_EQ(rig.hidden, 1);
    EXPECT_FALSE(rig.After(15)) << "rated: never again";
    const bool high = given >= 4;
    EXPECT_EQ(rig.world.Get<engine::InAppReview>().Launches(), high ? 1 : 0);
    if (high)
      EXPECT_EQ(rig.reported, (std::vector<services::AttributionData>{{"game_rated", {{"stars", "4"}}}}));
    else
      EXPECT_TRUE(rig.reported.empty());
  }
}

TEST(RatePrompt, TheStarsLightUpToTheRatingAndRateWaitsForOne) {
  RateRig rig;
  // Zero stands for no star chosen yet, which keeps the button disabled.
  rig.stars->SetValue(0);
  rig.rate->OnStarRateChange();
  EXPECT_FALSE(rig.rateButton->interactable);
  rig.stars->SetValue(3);
  rig.rate->OnStarRateChange();
  EXPECT_TRUE(rig.rateButton->interactable);
  // One character per star in creation order, so a rating of 3 must give three lit stars followed
  // by two dark ones.
  std::string lit;
  for (engine::Image* star : rig.starImages) lit += star->sprite == "on" ? '*' : '.';
  EXPECT_EQ(lit, "***..");
}

TEST(RatePrompt, AReviewServiceErrorIsLoggedOnly) {
  RateRig rig;
  engine::LogCapture log(rig.world.GetLog());
  rig.world.Get<engine::InAppReview>().failRequestsWith = engine::ReviewErrorCode::PlayStoreNotFound;
  // Five stars are above the minimum, so Rate does reach the review request that is set to fail.
  rig.stars->SetValue(5);
  rig.rate->Rate();
  rig.world.RunFrames(3);
  EXPECT_TRUE(log.Contains("PlayStoreNotFound"));
  EXPECT_EQ(rig.world.Get<engine::InAppReview>().Launches(), 0);
  EXPECT_EQ(rig.reported.size(), 1u) << "the rating is reported all the same";
}

}  // namespace rate_prompt_test
