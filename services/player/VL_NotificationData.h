#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "engine/events/Variable.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/reflect/ReflectFwd.h"

namespace services {

// One local notification the game can ask for: its texts, icons, channel and the delay from
// the moment of the request.
class VL_NotificationData : public engine::Asset {
 public:
  int badgeNumber = -1;  // -1: the badge is left alone
  bool reschedule = false;
  engine::Constant<std::string>* notificationChannel = nullptr;  // empty: the game channel
  double delayInSeconds = 0;
  std::string title;
  std::string body;
  std::string smallIconName = "icon_0";
  std::string largeIconName = "icon_1";

  static void Reflect(engine::ClassBuilder<VL_NotificationData>& c);

  int BadgeNumber() const { return badgeNumber; }
  bool Reschedule() const { return reschedule; }
  std::string Channel() const;
  // The application's name when the title is empty.
  std::string Title() const;
  const std::string& Body() const { return body; }
  const std::string& GetIcon(int iconType) const { return iconType == 0 ? smallIconName : largeIconName; }
  // Now (UTC, the device's clock) plus the delay.
  engine::SystemTime GetDate() const;
  // A delay that is negative or not a number: the notification cannot be scheduled.
  bool HasValidDelay() const;

 protected:
  void OnLoaded(engine::LoadContext& context) override;
};

}  // namespace services
