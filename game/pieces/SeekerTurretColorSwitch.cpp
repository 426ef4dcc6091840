/*
 * Steps a turret's light through a list of colours on a timer that runs on frame time. Start sets
 * the index and the clock, and Update moves both and colours the light.
 */
#include "game/pieces/SeekerTurretColorSwitch.h"

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/pieces/TurretLights.h"
#include "engine/reflect/LoadContext.h"

namespace game {

void SeekerTurretColorSwitch::Reflect(engine::ClassBuilder<SeekerTurretColorSwitch>& c) {
  c.Field("delay", &SeekerTurretColorSwitch::delay)
      .Field("ledColors", &SeekerTurretColorSwitch::ledColors)
      .Field("rend", &SeekerTurretColorSwitch::rend)
      .Field("materialIndex", &SeekerTurretColorSwitch::materialIndex);
}

void SeekerTurretColorSwitch::Start() {
  // No colour is shown yet. With 3 colours the index starts at 2, so the first step shows 1, then
  // 0, then 2 again.
  current_ = static_cast<int32_t>(ledColors.size()) - 1;
  time_ = 0;
}

void SeekerTurretColorSwitch::Update() {
  if (ledColors.empty()) return;
  time_ += GetWorld().GetTime().deltaTime;
  // One step per frame at most, as the lights blink; a delay of 0 or less steps every frame.
  if (time_ <= delay) return;
  // The excess is kept so the rhythm does not drift: with a delay of 1, a time of 1.02 leaves
  // 0.02.
  time_ = delay > 0 ? time_ - delay : 0;
  const auto last = static_cast<int32_t>(ledColors.size()) - 1;
  // The upper test also catches an index left too high by a shortened list.
  current_ = current_ - 1 < 0 || current_ - 1 > last ? last : current_ - 1;
  SetLightColor(rend.Get(), materialIndex, ledColors[static_cast<size_t>(current_)]);
}

void SeekerTurretColorSwitch::CopyRunningState(const engine::Component& original, const engine::CloneContext& context) {
  engine::Component::CopyRunningState(original, context);
  const auto& from = static_cast<const SeekerTurretColorSwitch&>(original);
  current_ = from.current_;
  time_ = from.time_;
}

}  // namespace game
