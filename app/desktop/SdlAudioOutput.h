#pragma once
#include <memory>

#include "engine/audio/AudioOutput.h"

namespace engine {
class Log;
}

namespace app {

// The desktop's sound device through SDL2's queued audio (mono, 44.1 kHz, float); null, with a
// log line, when there is no device (a headless display, no sound card).
std::unique_ptr<engine::AudioOutput> MakeSdlAudioOutput(engine::Log& log);

}  // namespace app
