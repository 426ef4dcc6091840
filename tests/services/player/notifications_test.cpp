/*
 * Follows a notification from its authored asset through the request channel and the manager into
 * the LocalNotifications schedule, and on to delivery. The rig writes its content as JSON files
 * and opens a world on them with a separate save folder. Calling Open again acts as a restart: the
 * world is new, but the schedule comes back from the same folder. The clock is a function the
 * tests replace, so delivery depends on the time they choose and not on the real one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/common/DueNotifications.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "game/GameTypes.h"
#include "services/player/VL_NotificationData.h"
#include "services/player/VL_NotificationManager.h"
#include "support/TestWorld.h"

namespace notifications_test {

using engine::LocalNotifications;
using namespace std::chrono_literals;

const engine::SystemTime kNow = engine::SystemTime(std::chrono::seconds(1798135200));  // 2026-12-24T18:00:00Z

// A world on a save folder with notification assets in its content, a manager on the three
// channel ids and a clock that stands at kNow.
struct NotificationRig {
  // Both folders are declared before the world, so the world that uses them is destroyed first.
  testing_support::TempDir content;
  testing_support::TempDir save;
  std::unique_ptr<engine::World> world;
  services::VL_NotificationManager* manager = nullptr;
  engine::EventChannel<services::VL_NotificationData*>* request = nullptr;

  NotificationRig() {
    content.Write("ids/game.json", R"({"type": "StringConstant", "value": "game"})");
    content.Write("ids/news.json", R"({"type": "StringConstant", "value": "news"})");
    content.Write("ids/later.json", R"({"type": "StringConstant", "value": "later"})");
    content.Write("ids/none.json", R"({"type": "StringConstant", "value": ""})");
    content.Write("request.json", R"({"type": "VL_NotificationDataEventChannel"})");
    // Leaves out the title, badge, icons and reschedule flag, so the scheduled result shows the
    // defaults of the data type.
    content.Write("n/plain.json", R"({"type": "VL_NotificationData", "delayInSeconds": 90, "body": "b",
                                      "notificationChannel": "ids/none"})");
    // Badge 0 is a real value to set, unlike the default of -1, so this notification must report
    // that it has a badge.
    content.Write("n/news.json", R"({"type": "VL_NotificationData", "delayInSeconds": 30, "title": "T", "body": "news",
                                     "notificationChannel": "ids/news", "badgeNumber": 0, "reschedule": true})");
    content.Write("n/negative.json", R"({"type": "VL_NotificationData", "delayInSeconds": -5, "title": "x"})");
    Open();
  }
  // Starts a run on the same two folders. The assignment builds the new world before it releases
  // the old one, and then everything taken from the old one is dead, including Data pointers and
  // references to its channels or pending list. That is why the manager and the request channel
  // are fetched again here.
  void Open() {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.contentDir = content.Path();
    config.saveDir = save.Path();
    config.types = game::GameTypeRegistry();
    config.productName = "Swipe Squad";
    world = std::make_unique<engine::World>(std::move(config));
    // The clock belongs to the world's service, so each Open puts it back to kNow. A test that
    // wants a later time must set it after opening.
    world->Get<LocalNotifications>().clock = [] { return kNow; };
    request = world->Assets().Load<engine::EventChannel<services::VL_NotificationData*>>("request");
    auto* o = world->CreateObject("notifications");
    o->SetActive(false);
    manager = o->AddComponent<services::VL_NotificationManager>();
    manager->ChannelGame = world->Assets().Load<engine::Constant<std::string>>("ids/game");
    manager->ChannelNews = world->Assets().Load<engine::Constant<std::string>>("ids/news");
    manager->ChannelReminder = world->Assets().Load<engine::Constant<std::string>>("ids/later");
    manager->notificationRequest = request;
    // The manager gets its channel ids and request channel while the object is inactive; switching
    // it on is what lets it register the three channels and listen for requests.
    o->SetActive(true);
  }
  services::VL_NotificationData* Data(const std::string& path) {
    return world->Assets().Load<services::VL_NotificationData>(path);
  }
  LocalNotifications& Service() { return world->Get<LocalNotifications>(); }
};

TEST(LocalNotificationRequests, EachRequestSchedulesOneOnItsChannelWithTheAuthoredDefaults) {
  NotificationRig rig;
  const auto& channels = rig.Service().Channels();
  ASSERT_EQ(channels.size(), 3u);
  EXPECT_EQ(channels[0].name, "Game Alerts");
  EXPECT_EQ(channels[0].id, "game");
  EXPECT_EQ(channels[1].name, "News");
  EXPECT_EQ(channels[1].description, "News and Events");
  EXPECT_EQ(channels[2].name, "Reminders");
  EXPECT_EQ(channels[2].id, "later");

  // Four raises give three entries: raising the same asset twice is not merged into one, and the
  // null is ignored.
  rig.request->Raise(rig.Data("n/plain"));
  rig.request->Raise(rig.Data("n/news"));
  rig.request->Raise(rig.Data("n/news"));
  rig.request->Raise(nullptr);
  const auto& pending = rig.Service().Pending();
  ASSERT_EQ(pending.size(), 3u) << "one per request";
  const engine::Notification& plain = pending[0].notification;
  EXPECT_EQ(plain.title, "Swipe Squad") << "an empty title shows the application's name";
  EXPECT_EQ(plain.group, "game") << "an empty channel goes to the game channel";
  EXPECT_EQ(plain.deliveryTime, kNow + 90s);
  EXPECT_FALSE(plain.hasBadge) << "-1 leaves the badge alone";
  EXPECT_EQ(plain.smallIcon, "icon_0");
  EXPECT_EQ(plain.largeIcon, "icon_1");
  EXPECT_FALSE(pending[0].reschedule);
  const engine::Notification& news = pending[1].notification;
  EXPECT_EQ(news.group, "news");
  EXPECT_TRUE(news.hasBadge);
  EXPECT_EQ(news.badgeNumber, 0);
  EXPECT_TRUE(pending[1].reschedule);

  // The schedule outlives the run; the due ones are delivered once, soonest first.
  rig.Open();
  ASSERT_EQ(rig.Service().Pending().size(), 3u);
  EXPECT_TRUE(rig.Service().Pending()[1].reschedule);
  // At 60 s the two news entries, due at 30 s, are ready, while the plain one, due at 90 s, stays
  // pending.
  rig.Service().clock = [] { return kNow + 60s; };
  EXPECT_EQ(app::DeliverDueNotifications(*rig.world),
            (std::vector<std::string>{"notification [News] T: news", "notification [News] T: news"}));
  // Another restart shows that the removal was saved too. At 100 s only the plain entry is
  // delivered, so the news ones are gone for good even though their reschedule flag is set.
  rig.Open();
  rig.Service().clock = [] { return kNow + 100s; };
  EXPECT_EQ(app::DeliverDueNotifications(*rig.world), (std::vector<std::string>{"notification [Game Alerts] Swipe Squad: b"}));
  EXPECT_TRUE(rig.Service().Pending().empty());
}

TEST(LocalNotificationRequests, ANegativeDelayIsRefusedAtLoadAndSkippedAtRunTime) {
  NotificationRig rig;
  // Held by reference, so it also shows the error that loading the negative asset adds below.
  const auto& errors = rig.world->Assets().Errors();
  engine::LogCapture log(rig.world->GetLog());
  // A negative delay is reported at load, yet the asset is still handed back, so the manager needs
  // its own check. It logs the asset's name and schedules nothing.
  rig.request->Raise(rig.Data("n/negative"));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("n/negative.json"), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find("delayInSeconds must be 0 or more"), std::string::npos) << errors.front();
  EXPECT_TRUE(rig.Service().Pending().empty());
  EXPECT_TRUE(log.Contains("notification 'n/negative' skipped: its delay is negative"));
}

TEST(LocalNotificationRequests, AnUnreadableScheduleIsSetAsideAndTheGameSchedulesAfresh) {
  NotificationRig rig;
  // The file is valid JSON, but its title is a number where text belongs. One such entry makes the
  // whole schedule unreadable.
  rig.save.Write(LocalNotifications::kFileName, R"({"version": 1, "channels": [], "pending": [{"id": 1, "title": 3}]})");
  rig.Open();
  EXPECT_TRUE(rig.Service().Pending().empty());
  bool setAside = false;
  // The unreadable file is kept under a new name. Searching with rfind from position 0 tests for
  // the prefix alone, so whatever follows "corrupt-" does not matter.
  for (const auto& entry : std::filesystem::directory_iterator(rig.save.Path()))
    setAside |= entry.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0;
  EXPECT_TRUE(setAside);
  rig.request->Raise(rig.Data("n/plain"));
  EXPECT_EQ(rig.Service().Pending().size(), 1u);
}

TEST(LocalNotificationRequests, FireTimesReadBackAsWritten) {
  // Edge dates for the conversion: the leap day of 2000, a century year that has one because it
  // divides by 400, and the epoch itself, where the count of seconds is zero.
  for (const char* text : {"2026-12-24T18:00:00Z", "2000-02-29T23:59:59Z", "1970-01-01T00:00:00Z"}) {
    engine::SystemTime t;
    ASSERT_TRUE(LocalNotifications::ParseUtc(text, t)) << text;
    EXPECT_EQ(LocalNotifications::FormatUtc(t), text);
  }
  engine::SystemTime t;
  EXPECT_EQ(LocalNotifications::FormatUtc(kNow), "2026-12-24T18:00:00Z");
  // Month 13 is out of range, the third text has a space for the T and no Z, and the last gives an
  // offset where the Z is required.
  for (const char* bad : {"", "2026-13-01T00:00:00Z", "2026-12-24 18:00:00", "2026-12-24T18:00:00+01"})
    EXPECT_FALSE(LocalNotifications::ParseUtc(bad, t)) << bad;
}

}  // namespace notifications_test
