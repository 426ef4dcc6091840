/*
 * Turns each raised notification request into a scheduled local notification. Awake hands the
 * channels to the platform service, OnEnable and OnDisable tie SendNotification to the request
 * channel, and SendNotification copies the asset's values into a new notification. Requests are
 * therefore handled only while the component is enabled.
 */
#include "services/player/VL_NotificationManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/player/VL_NotificationData.h"

namespace services {
namespace {
// An unassigned constant reads as an empty string, so callers need no null check.
std::string ValueOf(const engine::Constant<std::string>* constant) { return constant ? constant->Value() : std::string(); }
}  // namespace

void VL_NotificationManager::Reflect(engine::ClassBuilder<VL_NotificationManager>& c) {
  c.Field("ChannelGame", &VL_NotificationManager::ChannelGame)
      .Field("ChannelReminder", &VL_NotificationManager::ChannelReminder)
      .Field("ChannelNews", &VL_NotificationManager::ChannelNews)
      .Field("notificationRequest", &VL_NotificationManager::notificationRequest)
      .Method("SendNotification", &VL_NotificationManager::SendNotification);
}

void VL_NotificationManager::Awake() {
  GetWorld().Get<engine::LocalNotifications>().Initialize({
      {ValueOf(ChannelGame), "Game Alerts", "Game notifications"},
      {ValueOf(ChannelNews), "News", "News and Events"},
      {ValueOf(ChannelReminder), "Reminders", "Reminders"},
  });
}

void VL_NotificationManager::OnEnable() {
  if (notificationRequest) notificationRequest->Register<&VL_NotificationManager::SendNotification>(this);
}

void VL_NotificationManager::OnDisable() {
  // Pairs with OnEnable, so that the channel does not keep calling a disabled component.
  if (notificationRequest) notificationRequest->Unregister<&VL_NotificationManager::SendNotification>(this);
}

void VL_NotificationManager::SendNotification(VL_NotificationData* const& data) {
  if (!data) return;
  engine::World& world = GetWorld();
  // Tested before a notification is created and before GetDate converts the delay. Infinite and
  // NaN delays end here too.
  if (!data->HasValidDelay()) {
    world.GetLog().Warning("notification '" + data->Path() + "' skipped: its delay is negative");
    return;
  }
  auto& service = world.Get<engine::LocalNotifications>();
  engine::Notification* notification = service.CreateNotification();
  // The service may give no notification object; the request is then dropped without a warning.
  if (!notification) return;
  world.GetLog().Info("<color=yellow> can send notification because object is NOT NULL</color>");
  notification->title = data->Title();
  notification->body = data->body;
  const std::string channel = data->Channel();
  // A notification that names no channel goes to the game channel.
  notification->group = channel.empty() ? ValueOf(ChannelGame) : channel;
  // The clock is read here, so the delay counts from the handling of the request.
  notification->deliveryTime = data->GetDate();
  notification->smallIcon = data->GetIcon(0);
  notification->largeIcon = data->GetIcon(1);
  // -1 means the badge is left alone, while 0 is passed on like other values.
  if (data->badgeNumber != -1) notification->SetBadgeNumber(data->badgeNumber);
  if (engine::PendingNotification* pending = service.Schedule(*notification)) {
    // The flag belongs to the pending entry, which exists only after scheduling, and it is set
    // before Save so that it is in place when the service stores its state.
    pending->reschedule = data->reschedule;
    service.Save();
  }
}

}  // namespace services
