/*
 * Enters the player service types in the reflection registry, each under a name string and with
 * the base class it is reflected as. The assets and components go in one call each; the
 * notification request channel is a template instance, so it gets its name here and has its Raise
 * method bound by hand.
 */
#include "engine/events/EventChannel.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/ServicesTypes.h"
#include "services/player/RateManager.h"
#include "services/player/VL_InternetTimeSettings.h"
#include "services/player/VL_NotificationData.h"
#include "services/player/VL_NotificationManager.h"
#include "services/player/VorlundAlertDialog.h"
#include "services/player/VorlundAlertIdleUser.h"
#include "services/player/VorlundAlertsDialogManager.h"
#include "services/player/VorlundNoInternetUser.h"

namespace services {

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<VL_InternetTimeSettings, engine::Asset>(registry, "VL_InternetTimeSettings");
  engine::RegisterClass<RateManager, engine::Component>(registry, "RateManager");
  engine::RegisterClass<VorlundAlertDialog, engine::Component>(registry, "VorlundAlertDialog");
  // Both alerts give VorlundAlertDialog as their base instead of Component, and that base is
  // registered just before them.
  engine::RegisterClass<VorlundAlertIdleUser, VorlundAlertDialog>(registry, "VorlundAlertIdleUser");
  engine::RegisterClass<VorlundNoInternetUser, VorlundAlertDialog>(registry, "VorlundNoInternetUser");
  engine::RegisterClass<VorlundAlertsDialogManager, engine::Component>(registry, "VorlundAlertsDialogManager");
  engine::RegisterClass<VL_NotificationData, engine::Asset>(registry, "VL_NotificationData");
  engine::RegisterClass<VL_NotificationManager, engine::Component>(registry, "VL_NotificationManager");
  {
    using Request = engine::EventChannel<VL_NotificationData*>;
    auto& info = engine::RegisterClass<Request, engine::Asset>(registry, "VL_NotificationDataEventChannel");
    // The cast picks the signature of Raise that takes the pointer by const reference, the same
    // form VL_NotificationManager::SendNotification takes.
    engine::ClassBuilder<Request>(info).Method("Raise",
                                               static_cast<void (Request::*)(VL_NotificationData* const&)>(&Request::Raise));
  }
}

}  // namespace services
