#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Input;
}

namespace app {

// Scripted swipes for demos and tests: "E,N,W" becomes pointer presses in the middle of the
// screen dragged a fifth of the screen height that way (N is up on the screen), one swipe every
// `interval` frames from frame `start` on. Feeds the same input as a mouse or a finger.
class SwipeScript {
 public:
  // Returns false (with the bad entry in error) for anything but N, E, S, W separated by commas.
  bool Parse(const std::string& list, std::string& error);
  void SetTiming(long start, long interval) {
    start_ = start;
    interval_ = interval;
  }
  // Called once per frame before the world steps.
  void Feed(long frame, engine::Input& input, glm::vec2 screen) const;
  bool Done(long frame) const { return frame > start_ + interval_ * static_cast<long>(swipes_.size()); }
  size_t Count() const { return swipes_.size(); }
  // The frame of the last swipe's start.
  long LastFrame() const { return start_ + interval_ * static_cast<long>(swipes_.empty() ? 0 : swipes_.size() - 1); }

 private:
  std::vector<glm::vec2> swipes_;  // unit screen directions
  long start_ = 90;
  long interval_ = 240;
};

}  // namespace app
