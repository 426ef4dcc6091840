#pragma once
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

  const PcmSound& Sound() const { return sound_; }
  float Length() const { return sound_.Seconds(); }
  bool Loaded() const { return !sound_.samples.empty(); }

 protected:
  void OnLoaded(LoadContext& context) override;

 private:
  PcmSound sound_;
};

}  // namespace engine
