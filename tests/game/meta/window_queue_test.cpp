/*
 * Windows are opened one at a time by a queue and report to a shared journal, so a test reads the
 * order of opens and closes as one list. Marked windows wait for their turn, closing the current
 * one lets the queue go on, and unmarked ones are passed over. The last test covers a panel opened
 * by a channel, whose payload carries the callbacks for its opening and closing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/meta/UIPanelBase.h"
#include "game/meta/UIWindowOrder.h"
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

}  // namespace window_queue_test
