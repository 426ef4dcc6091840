#pragma once
namespace engine {
class Object;
}

namespace game {

// The interface's pop: a piece grows in from nothing with a little overshoot, or shrinks away and
// is hidden when it has gone. Game time, so a paused game holds them.
void HudPopIn(engine::Object& o, float duration = 0.25f);
void HudPopOut(engine::Object& o, float duration = 0.2f);

}  // namespace game
