#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

// A notification being made: what it says, on which channel (its group) and when.
struct Notification {
  std::string title;
  std::string body;
  std::string group;  // the channel id
  SystemTime deliveryTime{};
  std::string smallIcon;
  std::string largeIcon;
  int badgeNumber = 0;
  bool hasBadge = false;  // the badge is left alone unless set
  void SetBadgeNumber(int n) {
    badgeNumber = n;
    hasBadge = true;
  }
};

// A scheduled notification; reschedule asks for it again when the app returns to the front.
struct PendingNotification {
  int64_t id = 0;
  Notification notification;
  bool reschedule = false;
};

// The device's local notifications, kept here in a schedule file in the save folder
// ("notifications.json": the channels and each pending notification with its fire time and
// texts) so that what the game asked for can be read and delivered by a front end. Without a
// save folder the schedule lives in memory.
class LocalNotifications : public System {
 public:
  static constexpr const char* kFileName = "notifications.json";

  explicit LocalNotifications(World& world);

  // Registers the channels (replacing earlier ones); notifications can be made from then on.
  void Initialize(std::vector<NotificationChannel> channels);
  bool Initialized() const { return initialized_; }
  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  // A blank notification, or nothing before Initialize.
  Notification* CreateNotification();
  // Schedules a notification made by CreateNotification; the record stays valid until it is
  // delivered. Changes to it are kept by Save().
  PendingNotification* Schedule(const Notification& notification);
  bool Save();

  const std::deque<PendingNotification>& Pending() const { return pending_; }
  // Takes the notifications due at now out of the schedule, soonest first.
  std::vector<PendingNotification> TakeDue(SystemTime now);

  // The device's clock in UTC; tests set their own.
  SystemTime Now() const { return clock ? clock() : std::chrono::system_clock::now(); }
  std::function<SystemTime()> clock;

  // "2026-12-24T18:30:00Z"; and back (false for anything else).
  static std::string FormatUtc(SystemTime t);
  static bool ParseUtc(const std::string& text, SystemTime& t);

 private:
  void Load();

  std::filesystem::path file_;
  std::vector<NotificationChannel> channels_;
  std::deque<PendingNotification> pending_;
  std::deque<Notification> drafts_;
  int64_t nextId_ = 1;
  bool initialized_ = false;
};

}  // namespace engine
