#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// Delivers the scheduled local notifications that are due, as a phone would show them: each as
// one log line "notification [Channel name] title: body", soonest first, and out of the schedule.
std::vector<std::string> DeliverDueNotifications(engine::World& world);

}  // namespace app
