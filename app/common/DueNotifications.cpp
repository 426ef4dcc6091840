/*
 * Takes the notifications due by now out of the schedule, writes each to the world's log and
 * returns the same lines to the caller.
 */
#include "app/common/DueNotifications.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalNotifications.h"

namespace app {

std::vector<std::string> DeliverDueNotifications(engine::World& world) {
  auto& notifications = world.Get<engine::LocalNotifications>();
  std::vector<std::string> lines;
  for (const engine::PendingNotification& due : notifications.TakeDue(notifications.Now())) {
    // The group id stands in for the name when no channel has that id.
    std::string channel = due.notification.group;
    for (const engine::NotificationChannel& c : notifications.Channels())
      if (c.id == due.notification.group) channel = c.name;
    lines.push_back("notification [" + channel + "] " + due.notification.title + ": " + due.notification.body);
    world.GetLog().Info(lines.back());
  }
  return lines;
}

}  // namespace app
