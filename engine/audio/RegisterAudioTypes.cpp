/*
 * Binds sound clips and sources to the type registry and turns a clip's WAV file into samples.
 * OnLoaded marks a clip as not yet decoded. The first call that needs the samples then runs
 * Decode, which fills sound_ or adds a load error to the world's asset database.
 */
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentCache.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

void AudioClip::Reflect(ClassBuilder<AudioClip>& c) { c.Field("file", &AudioClip::file); }

void AudioClip::OnLoaded(LoadContext& context) {
  // Loading again drops the earlier sound, so the next use decodes whatever file now names.
  sound_.reset();
  decoded_ = false;
  errorPrefix_ = context.File() + ": " + context.Path() + ": ";
  if (context.GetWorld().Assets().LoadingAll()) Decode();
}

void AudioClip::Decode() const {
  // Set before the work, so a failed decode is not tried again: sound_ stays null, Sound() answers
  // silence and the error is added once.
  decoded_ = true;
  World& world = GetWorld();
  const WorldConfig& config = world.Config();
  std::string error;
  bool found = false;
  auto decode = [&](const std::vector<uint8_t>& bytes) -> std::shared_ptr<const PcmSound> {
    // Reaching this point means the bytes were there, which separates "unreadable" from "not
    // found" below.
    found = true;
    auto sound = std::make_shared<PcmSound>();
    if (!DecodeWav(bytes, *sound, error)) return nullptr;
    return sound;
  };
  // From the content read once when there is one (".wav" is among its files), decoded once for
  // all its worlds; else from the folder.
  if (config.content) {
    if (!file.empty())
      sound_ = config.content->Shared<PcmSound>(file, [&]() -> std::shared_ptr<const PcmSound> {
        const std::string* text = config.content->Text(file);
        return text ? decode(std::vector<uint8_t>(text->begin(), text->end())) : nullptr;
      });
    // When another world has already decoded this file, the lambda above need not run and found
    // stays false; the sound itself then proves the file exists.
    found = found || sound_;
  } else if (std::ifstream in(config.contentDir / file, std::ios::binary); !file.empty() && in) {
    sound_ = decode(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  if (!found)
    world.Assets().AddError(errorPrefix_ + "sound file '" + file + "' not found");
  else if (!sound_)
    world.Assets().AddError(errorPrefix_ + "sound file '" + file + "' unreadable: " + error);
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
  // The names given here are the ones a document's "type" is looked up by.
  RegisterClass<AudioClip, Asset>(registry, "AudioClip");
  RegisterClass<AudioSource, Component>(registry, "AudioSource");
}

}  // namespace engine
