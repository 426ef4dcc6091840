/*
 * Hides touches from later readers once one of them has claimed the frame's input. MarkUsed stores
 * the frame number in a per-world system, and GetTouches returns nothing while that number is
 * current; GetTouch follows because it reads through GetTouches. Nothing clears the mark: it
 * lapses when the frame count moves on.
 */
#include "framework/utility/VL_InputHelper.h"

#include <limits>

#include "engine/core/System.h"
#include "engine/core/World.h"

namespace Vorlund {
namespace {

// The frame in which input was last marked used; none at start.
class InputGate final : public engine::System {
 public:
  using engine::System::System;
  // A start value of 0 would make input look used in a frame numbered 0.
  int64_t lastUsedFrame = std::numeric_limits<int64_t>::min();
};

}  // namespace

bool VL_InputHelper::IsUsed(engine::World& world) {
  return world.Get<InputGate>().lastUsedFrame == world.GetTime().frameCount;
}

void VL_InputHelper::MarkUsed(engine::World& world) { world.Get<InputGate>().lastUsedFrame = world.GetTime().frameCount; }

std::vector<engine::Touch> VL_InputHelper::GetTouches(engine::World& world) {
  std::vector<engine::Touch> touches;
  if (IsUsed(world)) return touches;
  const engine::Input& input = world.GetInput();
  touches.reserve(static_cast<size_t>(input.TouchCount()));
  for (int i = 0; i < input.TouchCount(); ++i) touches.push_back(input.GetTouch(i));
  return touches;
}

bool VL_InputHelper::GetTouch(engine::World& world, engine::Touch& touch, bool& overUI) {
  const std::vector<engine::Touch> touches = GetTouches(world);
  if (touches.empty()) {
    touch = engine::Touch{};
    overUI = false;
    return false;
  }
  touch = touches.front();
  overUI = IsOverUIObject(world, touch.position);
  return true;
}

// Ignores the mark, so it still answers after input was used.
bool VL_InputHelper::IsOverUIObject(engine::World& world, glm::vec2 position) {
  return world.GetInput().IsPointerOverUi(position);
}

}  // namespace Vorlund
