/*
 * Plays a parsed list of swipes into the world's input, one gesture at a time. Each call to Feed
 * does one frame's worth: it waits for the army and the swipe's delay, then presses, drags and
 * lifts over seven frames, then waits for the turn to be taken before the next swipe may begin.
 */
#include "app/common/SwipeScript.h"

#include <cctype>

#include <cstdio>
#include <sstream>

#include "app/common/PlayedLevel.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {
namespace {
constexpr int kMoveFrame = 3;  // the finger moves halfway on this frame of the gesture
constexpr int kUpFrame = 6;    // and is lifted on this one
}  // namespace

bool SwipeScript::Parse(const std::string& list, std::string& error) {
  swipes_.clear();
  delays_.clear();
  next_ = 0;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    // At most six digits are taken, which keeps stoi in range; a seventh stays in the item and
    // makes it a bad direction.
    size_t digits = 0;
    while (digits < item.size() && digits < 6 && std::isdigit(static_cast<unsigned char>(item[digits]))) ++digits;
    delays_.push_back(digits ? std::stoi(item.substr(0, digits)) : 0);
    item = item.substr(digits);
    if (item == "N")
      swipes_.push_back({0, 1});
    else if (item == "E")
      swipes_.push_back({1, 0});
    else if (item == "S")
      swipes_.push_back({0, -1});
    else if (item == "W")
      swipes_.push_back({-1, 0});
    else {
      error = "not a direction: '" + item + "' (use N, E, S, W separated by commas)";
      return false;
    }
  }
  return true;
}

void SwipeScript::Feed(engine::World& world, glm::vec2 screen) {
  if (swipes_.empty() || Done()) return;
  PlayedLevel level;
  const bool waiting = FindPlayedLevel(world, level) && level.WaitsForSwipe();
  if (awaitingTurn_) {
    // The army leaves its wait when it takes the swipe; one that stays waiting refused it.
    if (!waiting) {
      awaitingTurn_ = false;
    } else if (++waitedFrames_ > kRefusedAfterFrames) {
      // next_ already moved on at the lift, so it is the refused swipe's number counted from 1.
      std::printf("scripted swipe %zu was not taken\n", next_);
      awaitingTurn_ = false;
    }
    return;
  }
  if (phase_ < 0) {
    if (!waiting || next_ >= swipes_.size()) return;
    // With "90W" the first 90 waiting frames return here and the press comes on the 91st.
    if (turnFrames_++ < delays_[next_]) return;
    turnFrames_ = 0;
    phase_ = 0;
  }
  engine::Input& input = world.GetInput();
  const glm::vec2 centre = screen * 0.5f;
  // On a screen 960 high the drag ends 192 pixels from the centre.
  const glm::vec2 end = centre + swipes_[next_] * (screen.y * 0.2f);
  if (phase_ == 0) input.PointerDown(0, centre);
  if (phase_ == kMoveFrame) input.PointerMove(0, (centre + end) * 0.5f);
  if (phase_ == kUpFrame) {
    input.PointerUp(0, end);
    phase_ = -1;
    ++next_;
    awaitingTurn_ = true;
    waitedFrames_ = 0;
    return;
  }
  ++phase_;
}

}  // namespace app
