#pragma once
#include "engine/core/System.h"

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// What the device says about itself: whether a network is there (no request is made) and the
// application's request to quit, which the front end carries out. The desktop counts as on a
// local network unless the run's setting "network.offline" is "1"; tests set it as they need.
class DeviceStatus : public System {
 public:
  explicit DeviceStatus(World& world);

  NetworkReachability Reachability() const { return reachability_; }
  void SetReachability(NetworkReachability r) { reachability_ = r; }
  bool Reachable() const { return reachability_ != NetworkReachability::NotReachable; }

  void Quit();
  bool QuitRequested() const { return quitRequested_; }

 private:
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool quitRequested_ = false;
};

}  // namespace engine
