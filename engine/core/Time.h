#pragma once
#include <cstdint>

namespace engine {

// The world's clocks. Game time is real time scaled by timeScale; it stops while timeScale is 0.
struct Time {
  double time = 0;              // game seconds since the world began
  float deltaTime = 0;          // game seconds of the current frame
  double unscaledTime = 0;      // real seconds since the world began
  float unscaledDeltaTime = 0;  // real seconds of the current frame
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  // game seconds per physics step
  double fixedTime = 0;          // game time of the last physics step
  bool inFixedStep = false;      // deltaTime reads fixedDeltaTime while physics steps run
  int64_t frameCount = 0;
  int targetFrameRate = -1;  // -1: as fast as the platform goes
  int vSyncCount = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // real frame times are clamped to this
};

}  // namespace engine
