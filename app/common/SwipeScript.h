#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// Scripted swipes for demos and tests: "E,N,W" becomes pointer presses in the middle of the
// screen dragged a fifth of the screen height that way (N is up on the screen). Each swipe is
// given once the player's army waits for a move, as a player would, and feeds the same input as a
// mouse or a finger. A swipe written with a number of frames before it ("90W") is given that
// many frames into the wait, leaving the player's turn open for scripted clicks first.
class SwipeScript {
 public:
  // Returns false (with the bad entry in error) for anything but N, E, S, W (each after an
  // optional number of frames) separated by commas.
  bool Parse(const std::string& list, std::string& error);
  // Called once per frame before the world steps.
  void Feed(engine::World& world, glm::vec2 screen);
  // Every swipe was given and the last one was taken (or refused).
  bool Done() const { return next_ >= swipes_.size() && phase_ < 0 && !awaitingTurn_; }
  size_t Count() const { return swipes_.size(); }
  size_t Given() const { return next_; }

  // Frames a swipe may wait to be taken before it counts as refused and the next one is given.
  static constexpr int kRefusedAfterFrames = 120;

 private:
  std::vector<glm::vec2> swipes_;  // unit screen directions
  std::vector<int> delays_;        // frames of the wait before each swipe
  int turnFrames_ = 0;             // frames the army has waited for the next swipe
  size_t next_ = 0;                // the next swipe to give
  int phase_ = -1;                 // frame of the gesture in progress, -1 between swipes
  bool awaitingTurn_ = false;      // the last swipe ended; the army has not left its wait yet
  int waitedFrames_ = 0;
};

}  // namespace app
