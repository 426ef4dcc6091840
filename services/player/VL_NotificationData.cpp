/*
 * Holds the rules for reading a notification's authored values: fallbacks for missing texts, the
 * check of the delay and the delivery time worked out from it. A bad delay is reported when the
 * asset loads, and HasValidDelay is there for users to ask before GetDate.
 */
#include "services/player/VL_NotificationData.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/LoadContext.h"

namespace services {

void VL_NotificationData::Reflect(engine::ClassBuilder<VL_NotificationData>& c) {
  c.Field("badgeNumber", &VL_NotificationData::badgeNumber)
      .Field("reschedule", &VL_NotificationData::reschedule)
      .Field("notificationChannel", &VL_NotificationData::notificationChannel)
      .Field("delayInSeconds", &VL_NotificationData::delayInSeconds)
      .Field("title", &VL_NotificationData::title)
      .Field("body", &VL_NotificationData::body)
      .Field("smallIconName", &VL_NotificationData::smallIconName)
      .Field("largeIconName", &VL_NotificationData::largeIconName);
}

void VL_NotificationData::OnLoaded(engine::LoadContext& context) {
  if (!HasValidDelay()) context.Error("delayInSeconds must be 0 or more");
}

// The finite test also rejects infinity, which the comparison alone would let through.
bool VL_NotificationData::HasValidDelay() const { return std::isfinite(delayInSeconds) && delayInSeconds >= 0; }

std::string VL_NotificationData::Channel() const { return notificationChannel ? notificationChannel->Value() : std::string(); }

std::string VL_NotificationData::Title() const { return title.empty() ? GetWorld().Config().productName : title; }

engine::SystemTime VL_NotificationData::GetDate() const {
  // The delay is authored in seconds with a fraction, so 1.5 means one and a half seconds. Check
  // HasValidDelay first, since NaN or infinity has no usable converted value.
  const auto delay = std::chrono::duration_cast<engine::SystemTime::duration>(std::chrono::duration<double>(delayInSeconds));
  return GetWorld().Get<engine::LocalNotifications>().Now() + delay;
}

}  // namespace services
