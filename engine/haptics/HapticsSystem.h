#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

enum class HapticKind {
  Selection = 0, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact, None
};

// A platform's vibration motor (the browser's vibration API, a phone's haptics engine).
class HapticsOutput {
 public:
  virtual ~HapticsOutput() = default;
  virtual void Play(HapticKind kind) = 0;
  virtual void PlayContinuous(float intensity, float sharpness, float seconds) = 0;
  virtual void Stop() = 0;
};

// One haptic played, as the record keeps it.
struct PlayedHaptic {
  double time = 0;  // real seconds
  std::string what;  // the kind's name, "Continuous" or "Stop"
};

// The world's haptics: every pattern played is recorded and written to the log at debug level,
// and handed to the platform's output when one is installed.
class HapticsSystem : public System {
 public:
  using System::System;

  void SetOutput(std::unique_ptr<HapticsOutput> output) { output_ = std::move(output); }
  void SetHapticsActive(bool on) { active_ = on; }
  bool HapticsActive() const { return active_; }
  void Play(HapticKind kind);
  // Falls back to kind None where the output has no continuous haptics.
  void PlayContinuous(float intensity, float sharpness, float seconds);
  void Stop();
  const std::vector<PlayedHaptic>& Played() const { return played_; }

 private:
  void Record(std::string what);
  std::unique_ptr<HapticsOutput> output_;
  std::vector<PlayedHaptic> played_;
  bool active_ = false;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::HapticKind, "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                 "HeavyImpact", "RigidImpact", "SoftImpact", "None");
