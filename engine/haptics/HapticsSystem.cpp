/*
 * Each request is logged and recorded first, then passed to the platform output if one is set, so
 * the record also fills without a device.
 */
#include "engine/haptics/HapticsSystem.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void HapticsSystem::Record(std::string what) {
  GetWorld().GetLog().Debug("Haptics: " + what);
  // The text is moved only after the log line above has used it.
  played_.push_back({GetWorld().GetTime().unscaledTime, std::move(what)});
}

void HapticsSystem::Play(HapticKind kind) {
  Record(EnumNames<HapticKind>::Name(kind));
  if (output_) output_->Play(kind);
}

void HapticsSystem::PlayContinuous(float intensity, float sharpness, float seconds) {
  char text[96];
  // Gives text such as "Continuous 0.50 1.00 0.25s"; snprintf cuts off anything beyond the buffer.
  std::snprintf(text, sizeof text, "Continuous %.2f %.2f %.2fs", static_cast<double>(intensity),
                static_cast<double>(sharpness), static_cast<double>(seconds));
  Record(text);
  if (output_) output_->PlayContinuous(intensity, sharpness, seconds);
}

void HapticsSystem::Stop() {
  Record("Stop");
  if (output_) output_->Stop();
}

}  // namespace engine
