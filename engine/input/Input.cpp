/*
 * Pointer calls only append to a queue; BeginFrame replays that queue once per frame into the list
 * of touches, giving them their phase, position and movement. The mouse button queries then read
 * the state of finger 0 from that list. The replay lets a finger begin or end at most once per
 * frame, and what follows for that finger stays queued for the next one.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::PointerDown(int id, glm::vec2 p) { queue_.push_back({id, EventKind::Down, p}); }
void Input::PointerMove(int id, glm::vec2 p) { queue_.push_back({id, EventKind::Move, p}); }
void Input::PointerUp(int id, glm::vec2 p) { queue_.push_back({id, EventKind::Up, p}); }
void Input::PointerCancel(int id) { queue_.push_back({id, EventKind::Cancel, {}}); }

void Input::BeginFrame() {
  // Touches that ended last frame have been visible for one frame and go now, before the same
  // finger can begin again.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0);
  }
  // Runs after the removal above, so the primary finger stays claimed through the frame that shows
  // its end.
  if (primaryFinger_ >= 0 &&
      std::none_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == primaryFinger_; }))
    primaryFinger_ = -1;

  std::vector<Event> later;
  std::vector<int> settled;  // fingers whose phase for this frame is fixed (began or ended)
  for (const Event& e : queue_) {
    // Once one event of a finger is deferred, its later ones are too, which keeps their order.
    // Down, Move, Up in one gap give Began now, then the movement and Ended next frame.
    if (std::find(settled.begin(), settled.end(), e.id) != settled.end()) {
      later.push_back(e);
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
    // Finger 0 moves the position even without a touch, as a hovering mouse does. Cancel carries
    // no position.
    if (e.id == 0 || it != touches_.end() || e.kind == EventKind::Down) mousePosition_ = e.kind == EventKind::Cancel ? mousePosition_ : e.position;
    switch (e.kind) {
      case EventKind::Down:
        if (it != touches_.end()) break;
        if (!multiTouch_ && primaryFinger_ >= 0) break;
        if (!multiTouch_) primaryFinger_ = e.id;
        touches_.push_back({e.id, e.position, glm::vec2(0), TouchPhase::Began});
        settled.push_back(e.id);
        break;
      case EventKind::Move:
        if (it == touches_.end()) break;
        // Several moves in a frame add up: 10 to 14 to 20 gives 4 + 6 = 10.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        break;
      case EventKind::Up:
      case EventKind::Cancel:
        if (it == touches_.end()) break;
        if (e.kind == EventKind::Up) {
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
        }
        it->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        settled.push_back(e.id);
        break;
    }
  }
  queue_ = std::move(later);
}

bool Input::GetMouseButtonDown() const {
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.fingerId == 0 && t.phase == TouchPhase::Began; });
}

bool Input::GetMouseButton() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
    return t.fingerId == 0 && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
}

// A canceled touch does not count as a release.
bool Input::GetMouseButtonUp() const {
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.fingerId == 0 && t.phase == TouchPhase::Ended; });
}

}  // namespace engine
