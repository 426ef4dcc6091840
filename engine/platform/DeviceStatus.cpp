/*
 * Reads the starting reachability from the run's settings and keeps a quit request as a flag for
 * others to poll.
 */
#include "engine/platform/DeviceStatus.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

DeviceStatus::DeviceStatus(World& world) : System(world) {
  const auto& settings = world.Config().settings;
  const auto offline = settings.find("network.offline");
  // Only the exact text "1" matches.
  if (offline != settings.end() && offline->second == "1") reachability_ = NetworkReachability::NotReachable;
}

void DeviceStatus::Quit() {
  // Repeated requests log once.
  if (!quitRequested_) GetWorld().GetLog().Info("the application quits");
  quitRequested_ = true;
}

}  // namespace engine
