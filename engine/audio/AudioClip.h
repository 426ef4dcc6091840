#pragma once
#include <memory>
#include <string>

#include "engine/audio/Wav.h"
#include "engine/content/Asset.h"

namespace engine {

template <class T>
class ClassBuilder;

// A sound loaded from a WAV file below the content folder. The file is read and decoded when the
// clip is first played or measured (a world that only points at its clips, or a level that plays
// few of them, decodes none or few), or when the whole content is checked. A missing or
// unreadable file is then a load error (so validate-content names it); a running game plays it as
// silence.
class AudioClip : public Asset {
 public:
  std::string file;

  static void Reflect(ClassBuilder<AudioClip>& c);

  const PcmSound& Sound() const {
    const PcmSound* sound = Decoded();
    return sound ? *sound : kSilence;
  }
  float Length() const { return Sound().Seconds(); }
  bool Loaded() const {
    const PcmSound* sound = Decoded();
    return sound && !sound->samples.empty();
  }

 protected:
  void OnLoaded(LoadContext& context) override;

 private:
  const PcmSound* Decoded() const {
    if (!decoded_) Decode();
    return sound_.get();
  }
  void Decode() const;

  // Decoded once per content and shared by the worlds reading it (level copies load clips too).
  mutable std::shared_ptr<const PcmSound> sound_;
  mutable bool decoded_ = true;  // a clip made in code has nothing to decode
  std::string errorPrefix_;      // where a load error names the clip's file
  static inline const PcmSound kSilence{};
};

}  // namespace engine
