#pragma once
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/haptics/HapticsSystem.h"

namespace app {

// The page's Web Audio context as the audio system's output; nothing when the browser has no
// Web Audio. The context starts suspended and runs from the first touch, click or key.
std::unique_ptr<engine::AudioOutput> MakeWebAudioOutput();

// navigator.vibrate as the haptics output; nothing when the browser cannot vibrate.
std::unique_ptr<engine::HapticsOutput> MakeWebHapticsOutput();

}  // namespace app
