#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace app {

// Scripted mouse clicks for demos and tests: "300:270,575;900:270,540" clicks window pixel
// (270, 575) at frame 300 and (270, 540) at frame 900. Each click moves the pointer there, presses
// and, a few frames later, releases on the same spot, as the left mouse button does. An entry
// "FRAME:X,Y>X2,Y2" presses at (X, Y), drags to (X2, Y2) over the next frames and keeps holding:
// a finger caught in mid-swipe.
class ClickScript {
 public:
  enum class Kind { Move, Down, Up };
  struct Event {
    Kind kind;
    glm::ivec2 point;  // window pixels, origin at the top left
  };

  // Returns false (with the bad entry in error) for anything but FRAME:X,Y entries separated by ';'.
  bool Parse(const std::string& list, std::string& error);
  // What the mouse does on this frame, in order.
  std::vector<Event> EventsAt(long frame) const;
  size_t Count() const { return clicks_.size(); }

 private:
  struct Click {
    long frame;
    glm::ivec2 point;
    bool held = false;  // a drag that is not released
    glm::ivec2 to{0};
  };
  std::vector<Click> clicks_;
};

}  // namespace app
