#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "framework/levels/VL_LevelPack.h"

namespace Vorlund {

// The level list: packs of level templates in play order, the tutorial level, and what is
// played after the last level. Level numbers: 0 is the tutorial, 1 the first level of the
// first pack; numbers past the last level loop back to loopFromLevel.
class VL_LevelsSettings : public engine::Asset {
 public:
  bool startWithTutorialLevel = false;  // a new player starts on level 0 instead of level 1
  engine::Template* tutorialLevel = nullptr;
  std::vector<VL_LevelPack*> levelPacks;
  int loopFromLevel = 1;  // a level number from 1; smaller values count as 1

  struct PackLocation {
    VL_LevelPack* pack = nullptr;
    int packIndex = -1;    // position in levelPacks
    int indexInPack = -1;  // position in the pack's levels
    bool looping = false;  // the number lies past the last level and was looped back
  };

  // Level templates over all packs; unset packs count as empty.
  int LevelCount() const;
  // The template for a level number, or null.
  engine::Template* GetLevel(int index) const;
  // The pack holding a level number (never the tutorial), with the position inside it.
  PackLocation GetPackFromLevelIndex(int levelIndex) const;

  static void Reflect(engine::ClassBuilder<VL_LevelsSettings>& c);

 private:
  // The position of a level number >= 1 in the flat list of all packs' levels, with the loop
  // rule applied; count must be above 0.
  int FlatIndex(int index, int count, bool& looping) const;
};

}  // namespace Vorlund
