#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <chrono>

#include "engine/content/AssetDatabase.h"
#include "engine/core/FindInScenes.h"
#include "engine/core/Object.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "framework/levels/VL_LevelManager.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/Gallery.h"
#include "game/meta/UIPanelBase.h"
#include "game/meta/UIWindowOrder.h"
#include "services/player/VL_InternetTime.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace window_queue_test {

// Records its opens and closes in a shared journal.
class JournalWindow : public game::UIWindow {
 public:
  // Must be set before the window opens or closes, as both write through it.
  std::vector<std::string>* journal = nullptr;

 protected:
  void OnOpen() override { journal->push_back("open " + Name()); }
  void OnClose() override { journal->push_back("close " + Name()); }
};

struct QueueFixture : ::testing::Test {
  engine::World world{testing_support::QuietConfig()};
  std::vector<std::string> journal;
  game::UIWindowOrder* queue = nullptr;
  std::vector<JournalWindow*> windows;

  void SetUp() override {
    queue = world.CreateObject("queue")->AddComponent<game::UIWindowOrder>();
    queue->delay = 0.5f;
    for (const char* name : {"gallery", "sheet", "chest"}) {
      auto* w = world.CreateObject(name)->AddComponent<JournalWindow>();
      w->journal = &journal;
      windows.push_back(w);
      queue->orderedWindows.emplace_back(w);
    }
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.55 s is 33 frames, just past the 30
  // of the delay.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(QueueFixture, OpensTheMarkedWindowsOneAfterAnotherEachAfterTheDelay) {
  windows[0]->SetHasToOpen(true);
  windows[2]->SetHasToOpen(true);
  queue->StartWindowSequence();
  EXPECT_TRUE(journal.empty());
  Seconds(0.55f);
  EXPECT_EQ(journal, (std::vector<std::string>{"open gallery"}));
  EXPECT_FALSE(windows[0]->HasToOpen());
  EXPECT_TRUE(windows[0]->IsOpen());

  windows[0]->Close();
  Seconds(0.55f);  // the unmarked sheet is skipped, which waits once more
  EXPECT_EQ(journal.size(), 2u);
  // The chest's delay began when the sheet was skipped, so it ends about one second after the
  // close.
  Seconds(0.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"open gallery", "close gallery", "open chest"}));
  EXPECT_EQ(queue->Current(), windows[2]);
  windows[2]->Close();
  Seconds(1);
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_EQ(queue->Current(), nullptr);
}

TEST_F(QueueFixture, EndsWithoutOpeningWhenNoWindowIsDue) {
  queue->StartWindowSequence();
  Seconds(2);
  EXPECT_TRUE(journal.empty());
  // An index one past the last of the three windows means the sequence ran to its end.
  EXPECT_EQ(queue->CurrentIndex(), 3);
}

TEST_F(QueueFixture, StopClosesTheCurrentWindowWithoutGoingOn) {
  queue->delay = 0;
  for (auto* w : windows) w->SetHasToOpen(true);
  int closes = 0;
  windows[0]->OnCloseEvent.AddListener([&] { ++closes; });
  queue->StartWindowSequence();
  // With no delay the first window is already open here, before a frame is run. Stop closes it and
  // its close event still fires, but the next windows stay closed and marked.
  queue->Stop();
  Seconds(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"open gallery", "close gallery"}));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(queue->CurrentIndex(), -1);
  EXPECT_TRUE(windows[1]->HasToOpen());
}

// A panel (the daily reward) stands when a window's turn comes: the window waits until it closed
// and the delay once more. One opened by hand meanwhile is not opened again; Stop drops the wait.
TEST_F(QueueFixture, AWindowWhoseTurnComesWhileAPanelStandsWaitsForItToClose) {
  auto* panel = world.CreateObject("daily")->AddComponent<game::UIPanelBase>();
  world.RunFrames(1);
  panel->Open(game::OpenPanelData{});
  for (auto* w : windows) w->SetHasToOpen(true);
  queue->StartWindowSequence();
  Seconds(2);
  EXPECT_TRUE(journal.empty());
  panel->Close();
  Seconds(0.45f);
  EXPECT_TRUE(journal.empty());
  Seconds(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"open gallery"}));

  panel->Open(game::OpenPanelData{});  // over the gallery, as a chest panel may be
  windows[0]->Close();
  Seconds(2);
  EXPECT_EQ(journal.size(), 2u) << "the sheet waits for the panel";
  windows[1]->Open();  // the player opened it meanwhile
  windows[1]->Close();
  panel->Close();
  Seconds(1.1f);  // the delay for the sheet, no longer due, then for the chest
  EXPECT_EQ(journal, (std::vector<std::string>{"open gallery", "close gallery", "open sheet", "close sheet", "open chest"}));

  windows[2]->Close();
  windows[0]->SetHasToOpen(true);
  panel->Open(game::OpenPanelData{});
  queue->StartWindowSequence();
  Seconds(1);
  queue->Stop();
  panel->Close();
  Seconds(2);
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_FALSE(windows[0]->IsOpen());
}

TEST(UIPanelBase, OpensOnItsChannelAndTellsTheRequesterWhenInAndWhenClosed) {
  engine::World world{testing_support::QuietConfig()};
  auto* channel = world.Assets().Create<game::OpenPanelDataEvent>("openPanel");
  auto* root = world.CreateObject("panel");
  auto* bg = world.CreateObject("background", root);
  auto* bgButton = bg->AddComponent<engine::Button>();
  auto* box = world.CreateObject("box", root);
  auto* close = world.CreateObject("close", box)->AddComponent<engine::Button>();
  // Added before the panel exists, so that a click can show whether the panel took the button
  // over.
  int oldClicks = 0;
  close->onClick.AddListener([&] { ++oldClicks; });
  bg->SetActive(false);
  box->SetActive(false);
  auto* panel = root->AddComponent<game::UIPanelBase>();
  panel->background = bg;
  panel->panel = box;
  panel->closeButton = close;
  panel->openPanel = channel;
  world.RunFrames(1);  // started
  // After its start the closed panel has the background button switched off.
  EXPECT_FALSE(bgButton->interactable);

  std::vector<std::string> heard;
  game::OpenPanelData data;
  data.OnOpen = [&] { heard.push_back("open"); };
  data.OnClose = [&] { heard.push_back("closed"); };
  channel->Raise(data);
  EXPECT_TRUE(box->ActiveSelf());
  world.RunFrames(30);
  EXPECT_EQ(heard, (std::vector<std::string>{"open"}));
  close->onClick.Invoke();  // its old listeners were replaced by Close
  EXPECT_EQ(oldClicks, 0);
  world.RunFrames(30);
  EXPECT_EQ(heard, (std::vector<std::string>{"open", "closed"}));
  EXPECT_FALSE(box->ActiveSelf());
  EXPECT_FALSE(bg->ActiveSelf());
}

// Level 4 of the shipped game with network time: the day's reward and the gallery that opens by
// itself two levels after the try level are both due at its start. Whichever opens first, the
// other waits for it to close; the two never stand together.
class BothDueAtLevelStart : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    engine::WorldConfig config = testing_support::ShippedContentConfig();
    config.saveDir = save.Path();
    world = std::make_unique<engine::World>(config);
    const auto now = std::chrono::sys_days(std::chrono::year(2027) / 1 / 4) + std::chrono::hours(10);
    world->Get<services::VL_InternetTime>().SetSource(
        [now](services::VL_InternetTime::Answer answer) { answer({true, now}); });
    world->Store().SetInt(Vorlund::VL_LevelManager::currentLevelKey, 4);
    ASSERT_TRUE(world->LoadSceneNow("Startup"));
    world->Step(1.0f / 60);
    daily = engine::FindInLoadedScenes<game::UIPanelDailyReward>(*world, true);
    gallery = engine::FindInLoadedScenes<game::GalleryManager>(*world, true);
    ASSERT_TRUE(daily && gallery);
    // Without the queue's delay the gallery opens within the level start, before the panel.
    if (GetParam()) gallery->GetObject().GetComponent<game::UIWindowOrder>()->delay = 0;
    auto* manager = engine::FindInLoadedScenes<Vorlund::VL_LevelManager>(*world);
    ASSERT_TRUE(world->RunUntil([&] { return manager && !manager->IsLoading() && manager->currentLevel.Get(); }, 600));
  }
  // Frames run, each checked: true when `until` held within them.
  bool Run(float seconds, const std::function<bool()>& until = {}) {
    bool reached = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      world->Step(1.0f / 60);
      EXPECT_FALSE(daily->IsShown() && gallery->IsShowing()) << "both stand at frame " << frame;
      if (until && until()) reached = true;
    }
    return reached;
  }

  testing_support::TempDir save;
  std::unique_ptr<engine::World> world;
  game::UIPanelDailyReward* daily = nullptr;
  game::GalleryManager* gallery = nullptr;
};

TEST_P(BothDueAtLevelStart, TheSecondOpensOnlyAfterTheFirstHasClosed) {
  const bool galleryFirst = GetParam();
  Run(2);
  EXPECT_EQ(gallery->IsOpen(), galleryFirst);
  EXPECT_EQ(daily->IsShown(), !galleryFirst);
  EXPECT_EQ(gallery->HasToOpen(), !galleryFirst) << "still due in its queue";

  if (galleryFirst)
    gallery->Close();
  else
    daily->Close();
  EXPECT_TRUE(Run(2, [&] { return galleryFirst ? daily->IsShown() : gallery->IsOpen(); })) << "the second opens";
  if (galleryFirst)
    daily->Close();
  else
    gallery->Close();
  Run(1);
  EXPECT_FALSE(daily->IsShown() || gallery->IsShowing());
  EXPECT_FALSE(gallery->HasToOpen());
  EXPECT_FLOAT_EQ(world->GetTime().timeScale, 1) << "the game runs again";
}

INSTANTIATE_TEST_SUITE_P(WindowQueue, BothDueAtLevelStart, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GalleryFirst" : "DailyFirst"; });

}  // namespace window_queue_test
