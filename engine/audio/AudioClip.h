#pragma once
#include <memory>
#include <string>

#include "engine/audio/Wav.h"
#include "engine/content/Asset.h"

namespace engine {

template <class T>
class ClassBuilder;

// A sound loaded from a WAV file below the content folder. A missing or unreadable file is a
// load error (so validate-content names it); a running game plays it as silence.
class AudioClip : public Asset {
 public:
  std::string file;

  static void Reflect(ClassBuilder<AudioClip>& c);

  const PcmSound& Sound() const { return sound_ ? *sound_ : kSilence; }
  float Length() const { return Sound().Seconds(); }
  bool Loaded() const { return sound_ && !sound_->samples.empty(); }

 protected:
  void OnLoaded(LoadContext& context) override;

 private:
  // Decoded once per content and shared by the worlds reading it (level copies load clips too).
  std::shared_ptr<const PcmSound> sound_;
  static inline const PcmSound kSilence{};
};

}  // namespace engine
