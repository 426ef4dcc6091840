#pragma once
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/ReflectFwd.h"

namespace Vorlund {

// A looping frame animation for a hint: each sprite is held for its number of frames at fps.
class VL_TutorialType : public engine::Asset {
 public:
  std::string text;
  float fps = 60.0f;
  std::vector<std::string> sprites;
  std::vector<int> frames;  // one duration per sprite, in frames
  int totFrames = 0;        // sum of frames, computed when loaded

  static void Reflect(engine::ClassBuilder<VL_TutorialType>& c);

  // Recomputes totFrames; frames is padded or cut to one entry per sprite (missing ones hold 1).
  void ComputeTotal();
  // The sprite shown at a time in seconds; empty without sprites.
  std::string GetSprite(float time) const;

 protected:
  void OnLoaded(engine::LoadContext& context) override;
};

}  // namespace Vorlund
