/*
 * Holds a schedule of notifications in memory and mirrors it to a JSON file. The constructor loads
 * what an earlier run saved; Initialize, Schedule and TakeDue change the lists and then rewrite
 * the whole file through Save. Fire times go out through FormatUtc and come back through ParseUtc,
 * so the file keeps whole seconds only. Creating and scheduling give null until Initialize has
 * run, even when Load has already brought back channels.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/AtomicFile.h"

namespace engine {
namespace {

constexpr int kVersion = 1;
// A file of exactly 1048576 bytes still loads; one byte more is refused.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Days since 1970-01-01, with years counted from March so that the leap day falls at a year's end.
// 1970-01-01 counts as year 1969, day 306 of its March year: 4 * 146097 + 135080 - 719468 = 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

LocalNotifications::LocalNotifications(World& world) : System(world) {
  if (!world.Config().saveDir.empty()) file_ = world.Config().saveDir / kFileName;
  Load();
}

std::string LocalNotifications::FormatUtc(SystemTime t) {
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division rounds toward zero, so times before 1970 leave a negative remainder. Second -1
  // becomes day -1 and 86399 seconds, printed as 1969-12-31T23:59:59Z.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March as 0. Day 306 of the March year gives mp 10, hence January, and
  // the year is then raised by one for January and February.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return text;
}

bool LocalNotifications::ParseUtc(const std::string& text, SystemTime& t) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char z = 0;
  // The text must be 20 characters long and fill seven conversions, the last being the Z. A second
  // of 60 is accepted and lands on the first second of the next minute.
  if (text.size() != 20 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 ||
      z != 'Z' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
    return false;
  const int64_t seconds = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
  t = SystemTime(std::chrono::seconds(seconds));
  return true;
}

void LocalNotifications::Initialize(std::vector<NotificationChannel> channels) {
  channels_ = std::move(channels);
  initialized_ = true;
  Save();
}

Notification* LocalNotifications::CreateNotification() {
  if (!initialized_) return nullptr;
  // A deque keeps pointers to the other drafts valid when its ends change. At most 17 drafts are
  // held, so a returned pointer lasts through the next 16 calls.
  if (drafts_.size() > 16) drafts_.pop_front();
  return &drafts_.emplace_back();
}

PendingNotification* LocalNotifications::Schedule(const Notification& notification) {
  if (!initialized_) return nullptr;
  PendingNotification& pending = pending_.emplace_back();
  pending.id = nextId_++;
  // This is a copy, so the draft can be changed or dropped afterwards without touching the
  // schedule.
  pending.notification = notification;
  Save();
  return &pending;
}

std::vector<PendingNotification> LocalNotifications::TakeDue(SystemTime now) {
  std::vector<PendingNotification> due;
  for (auto it = pending_.begin(); it != pending_.end();)
    if (it->notification.deliveryTime <= now) {
      due.push_back(*it);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  // Entries with equal delivery times keep the order in which they were scheduled.
  std::stable_sort(due.begin(), due.end(), [](const PendingNotification& a, const PendingNotification& b) {
    return a.notification.deliveryTime < b.notification.deliveryTime;
  });
  // Polling with nothing due does not touch the file.
  if (!due.empty()) Save();
  return due;
}

bool LocalNotifications::Save() {
  // Having no file counts as success, so false means only that a write failed.
  if (file_.empty()) return true;
  nlohmann::json channels = nlohmann::json::array();
  for (const NotificationChannel& c : channels_)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
  nlohmann::json pending = nlohmann::json::array();
  for (const PendingNotification& p : pending_) {
    const Notification& n = p.notification;
    nlohmann::json entry = {{"id", p.id},           {"title", n.title},         {"body", n.body},
                            {"channel", n.group},   {"fireTime", FormatUtc(n.deliveryTime)},
                            {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"reschedule", p.reschedule}};
    // The key is left out when no badge was set; Load restores hasBadge from its presence.
    if (n.hasBadge) entry["badge"] = n.badgeNumber;
    pending.push_back(std::move(entry));
  }
  const std::string data =
      nlohmann::json{{"version", kVersion}, {"channels", channels}, {"pending", pending}}.dump(1);
  std::string error;
  if (WriteFileAtomically(file_, data, error)) return true;
  GetWorld().GetLog().Error("notification schedule: " + error);
  return false;
}

// Reads into local lists and moves them into the members only after the whole document has been
// accepted, so a broken file never leaves half a schedule.
void LocalNotifications::Load() {
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
  std::string problem;
  std::deque<PendingNotification> loaded;
  std::vector<NotificationChannel> channels;
  int64_t nextId = 1;
  // Missing keys, wrong types, a bad fire time and an oversized file all arrive in the catch below
  // as exceptions.
  try {
    if (std::filesystem::file_size(file_) > kMaxFileBytes) throw std::runtime_error("larger than 1 MiB");
    std::ifstream in(file_, std::ios::binary);
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& c : doc.at("channels"))
      channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                          c.at("description").get<std::string>()});
    for (const auto& e : doc.at("pending")) {
      PendingNotification p;
      p.id = e.at("id").get<int64_t>();
      p.notification.title = e.at("title").get<std::string>();
      p.notification.body = e.at("body").get<std::string>();
      p.notification.group = e.at("channel").get<std::string>();
      if (!ParseUtc(e.at("fireTime").get<std::string>(), p.notification.deliveryTime))
        throw std::runtime_error("bad fire time '" + e.at("fireTime").get<std::string>() + "'");
      p.notification.smallIcon = e.value("smallIcon", "");
      p.notification.largeIcon = e.value("largeIcon", "");
      if (e.contains("badge")) p.notification.SetBadgeNumber(e.at("badge").get<int>());
      p.reschedule = e.value("reschedule", false);
      // New ids start after the highest one loaded: with 3 and 7 in the file, the next is 8.
      nextId = std::max(nextId, p.id + 1);
      loaded.push_back(std::move(p));
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (problem.empty()) {
    channels_ = std::move(channels);
    pending_ = std::move(loaded);
    nextId_ = nextId;
    return;
  }
  const std::filesystem::path aside = SetFileAside(file_);
  GetWorld().GetLog().Error("notification schedule " + file_.string() + " is unreadable (" + problem +
                            "); set aside as " + aside.filename().string());
}

}  // namespace engine
