/*
 * Parses a list of timed clicks and answers, for a given frame, which mouse events fall on it.
 * Nothing is remembered between queries and frames are matched exactly, so the caller has to ask
 * for each frame once.
 */
#include "app/frontend/ClickScript.h"

#include <cstdio>
#include <sstream>

namespace app {
namespace {

// Frames between the press and the release, long enough for a button to see it held.
constexpr long kHoldFrames = 3;

}  // namespace

bool ClickScript::Parse(const std::string& list, std::string& error) {
  clicks_.clear();
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ';')) {
    long frame = -1;
    int x = -1, y = -1;
    char end = 0;
    // The extra %c catches trailing text: "300:270,575x" converts four fields instead of three and
    // is refused.
    if (std::sscanf(item.c_str(), "%ld:%d,%d%c", &frame, &x, &y, &end) != 3 || frame < 0 || x < 0 || y < 0) {
      error = "not a click: '" + item + "' (use FRAME:X,Y in window pixels, separated by ';')";
      return false;
    }
    clicks_.push_back({frame, {x, y}});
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
    // A click at frame 300 is released at 303.
    if (frame == click.frame + kHoldFrames) events.push_back({Kind::Up, click.point});
  }
  return events;
}

}  // namespace app
