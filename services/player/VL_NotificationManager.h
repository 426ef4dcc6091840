#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace services {

class VL_NotificationData;

// Sets up the three notification channels and schedules one notification per request, at the
// time of the request plus the notification's delay. The channels are set up when the component
// is created, so that requests raised while the rest of its scene starts are not lost.
class VL_NotificationManager : public engine::Component {
 public:
  engine::Constant<std::string>* ChannelGame = nullptr;
  engine::Constant<std::string>* ChannelReminder = nullptr;
  engine::Constant<std::string>* ChannelNews = nullptr;
  engine::EventChannel<VL_NotificationData*>* notificationRequest = nullptr;

  static void Reflect(engine::ClassBuilder<VL_NotificationManager>& c);

  void SendNotification(VL_NotificationData* const& data);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace services
