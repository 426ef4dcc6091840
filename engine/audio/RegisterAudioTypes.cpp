/*
 * Makes sound clips and audio sources known to the type registry, and turns a clip's file name
 * into decoded samples. The clip's fields are loaded first, so the load hook can use the file name
 * to fetch the bytes and pass them to DecodeWav. A failure is reported to the load context and
 * leaves the clip with an empty sound.
 */
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentCache.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

void AudioClip::Reflect(ClassBuilder<AudioClip>& c) { c.Field("file", &AudioClip::file); }

void AudioClip::OnLoaded(LoadContext& context) {
  sound_ = {};
  // From the content read once when there is one (".wav" is among its files), else the folder.
  std::vector<uint8_t> bytes;
  const WorldConfig& config = context.GetWorld().Config();
  bool found = false;
  if (config.content) {
    // With shared content the folder is not tried as a fallback: a name the cache lacks, or a file
    // over its size limit, counts as not found.
    if (const std::string* text = file.empty() ? nullptr : config.content->Text(file)) {
      bytes.assign(text->begin(), text->end());
      found = true;
    }
  } else if (std::ifstream in(config.contentDir / file, std::ios::binary); !file.empty() && in) {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    found = true;
  }
  if (!found) {
    context.Error("sound file '" + file + "' not found");
    return;
  }
  std::string error;
  if (!DecodeWav(bytes, sound_, error)) {
    sound_ = {};
    context.Error("sound file '" + file + "' unreadable: " + error);
  }
}

void AudioSource::Reflect(ClassBuilder<AudioSource>& c) {
  c.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("SetVolume", &AudioSource::SetVolume);
}

void RegisterAudioTypes(TypeRegistry& registry) {
  RegisterClass<AudioClip, Asset>(registry, "AudioClip");
  RegisterClass<AudioSource, Component>(registry, "AudioSource");
}

}  // namespace engine
