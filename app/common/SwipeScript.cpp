#include "app/common/SwipeScript.h"

#include <sstream>

#include "engine/input/Input.h"

namespace app {

bool SwipeScript::Parse(const std::string& list, std::string& error) {
  swipes_.clear();
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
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

void SwipeScript::Feed(long frame, engine::Input& input, glm::vec2 screen) const {
  if (frame < start_ || interval_ <= 0) return;
  const long index = (frame - start_) / interval_;
  if (index >= static_cast<long>(swipes_.size())) return;
  const long phase = (frame - start_) % interval_;
  const glm::vec2 centre = screen * 0.5f;
  const glm::vec2 end = centre + swipes_[static_cast<size_t>(index)] * (screen.y * 0.2f);
  if (phase == 0) input.PointerDown(0, centre);
  if (phase == 3) input.PointerMove(0, (centre + end) * 0.5f);
  if (phase == 6) input.PointerUp(0, end);
}

}  // namespace app
