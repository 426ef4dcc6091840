/*
 * Turns a text list of clicks and drags into stored entries, then answers frame by frame which
 * pointer events are due. Parse fills the list; EventsAt only reads it and keeps no position, so
 * frames can be asked for in any order.
 */
#include "app/frontend/ClickScript.h"

#include <cstdio>
#include <sstream>

namespace app {
namespace {

// Frames between the press and the release, long enough for a button to see it held.
constexpr long kHoldFrames = 3;
// Frames a held drag takes to reach its end.
constexpr long kDragFrames = 4;

}  // namespace

bool ClickScript::Parse(const std::string& list, std::string& error) {
  clicks_.clear();
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ';')) {
    long frame = -1;
    int x = -1, y = -1, x2 = -1, y2 = -1;
    char end = 0;
    // The count of fields read tells the forms apart: 3 is a click, 5 a drag. A half-written drag
    // such as 300:270,575>40 gives 4 and is refused.
    const int read = std::sscanf(item.c_str(), "%ld:%d,%d>%d,%d%c", &frame, &x, &y, &x2, &y2, &end);
    const bool drag = read == 5 && x2 >= 0 && y2 >= 0;
    if ((read != 3 && !drag) || frame < 0 || x < 0 || y < 0) {
      error = "not a click: '" + item + "' (use FRAME:X,Y or FRAME:X,Y>X2,Y2 in window pixels, separated by ';')";
      return false;
    }
    clicks_.push_back({frame, {x, y}, drag, {x2, y2}});
  }
  if (clicks_.empty()) error = "no clicks given";
  return !clicks_.empty();
}

std::vector<ClickScript::Event> ClickScript::EventsAt(long frame) const {
  std::vector<Event> events;
  for (const Click& click : clicks_) {
    if (frame == click.frame) {
      events.push_back({Kind::Move, click.point});
      events.push_back({Kind::Down, click.point});
    }
    if (click.held) {
      if (frame > click.frame && frame <= click.frame + kDragFrames) {
        // Pressed at frame 300 and dragged from x 100 to 200, the pointer stands at 125 on frame
        // 301 and at 200 on 304.
        const float t = static_cast<float>(frame - click.frame) / kDragFrames;
        events.push_back({Kind::Move, glm::ivec2(glm::mix(glm::vec2(click.point), glm::vec2(click.to), t))});
      }
    } else if (frame == click.frame + kHoldFrames) {
      events.push_back({Kind::Up, click.point});
    }
  }
  return events;
}

}  // namespace app
