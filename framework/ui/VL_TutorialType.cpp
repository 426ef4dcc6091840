/*
 * Turns a time in seconds into a sprite of a looping animation. Loading runs ComputeTotal, which
 * evens out the durations and sums them; GetSprite relies on that sum, so changing sprites or
 * frames later calls for ComputeTotal again.
 */
#include "framework/ui/VL_TutorialType.h"

#include <cmath>

#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void VL_TutorialType::Reflect(engine::ClassBuilder<VL_TutorialType>& c) {
  c.Field("text", &VL_TutorialType::text)
      .Field("fps", &VL_TutorialType::fps)
      .Field("sprites", &VL_TutorialType::sprites)
      .Field("frames", &VL_TutorialType::frames);
}

void VL_TutorialType::OnLoaded(engine::LoadContext&) { ComputeTotal(); }

void VL_TutorialType::ComputeTotal() {
  frames.resize(sprites.size(), 1);
  totFrames = 0;
  // A negative duration would make the cumulative count run backwards; it holds no frame.
  for (int& f : frames) {
    if (f < 0) f = 0;
    totFrames += f;
  }
}

std::string VL_TutorialType::GetSprite(float time) const {
  if (sprites.empty()) return {};
  if (totFrames <= 0 || !std::isfinite(time)) return sprites.front();
  const float f = std::fmod(fps * time, static_cast<float>(totFrames));
  int cumulative = 0;
  for (size_t i = 0; i < sprites.size() && i < frames.size(); ++i) {
    cumulative += frames[i];
    // With frames {2, 3}, fps 10 and time 0.75, f is 7.5 mod 5 = 2.5; that exceeds 2 but not 5, so
    // sprites[1] is returned.
    if (f <= static_cast<float>(cumulative)) return sprites[i];
  }
  return sprites.front();
}

}  // namespace Vorlund
