/*
 * Turns a level number into a template or a pack position by treating the packs as one flat list.
 * GetLevel and GetPackFromLevelIndex both let FlatIndex map the number to a zero-based position,
 * then walk the packs, subtracting pack sizes until the position falls inside one. Nothing is
 * cached, so edited packs count from the next call.
 */
#include "framework/levels/VL_LevelsSettings.h"

#include <algorithm>

#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void VL_LevelsSettings::Reflect(engine::ClassBuilder<VL_LevelsSettings>& c) {
  c.Field("startWithTutorialLevel", &VL_LevelsSettings::startWithTutorialLevel)
      .Field("tutorialLevel", &VL_LevelsSettings::tutorialLevel)
      .Field("levelPacks", &VL_LevelsSettings::levelPacks)
      .Field("loopFromLevel", &VL_LevelsSettings::loopFromLevel);
}

int VL_LevelsSettings::LevelCount() const {
  int count = 0;
  for (const VL_LevelPack* pack : levelPacks)
    if (pack) count += pack->LevelCount();
  return count;
}

int VL_LevelsSettings::FlatIndex(int index, int count, bool& looping) const {
  int i = index - 1;
  looping = false;
  if (index > count) {
    // Past the last level: play runs on from loopFromLevel to the last level, over and over.
    const int from = std::min(std::max(loopFromLevel, 1) - 1, count - 1);
    // At least 1, since from is capped at count - 1; the modulo below cannot divide by zero.
    const int span = count - from;
    // With 5 levels and loopFromLevel 3, from is 2 and span 3: level 6 has i = 5 and becomes 2 + 3
    // % 3 = 2, so level 3 plays again.
    i = from + (i - from) % span;
    looping = true;
  }
  return i;
}

engine::Template* VL_LevelsSettings::GetLevel(int index) const {
  if (index == 0) return tutorialLevel;
  const int count = LevelCount();
  if (index < 1 || count == 0) return nullptr;
  bool looping = false;
  int i = FlatIndex(index, count, looping);
  for (const VL_LevelPack* pack : levelPacks) {
    // Skipped here as in LevelCount, so that the walk and the count agree.
    if (!pack) continue;
    if (i < pack->LevelCount()) return pack->levels[static_cast<size_t>(i)];
    i -= pack->LevelCount();
  }
  return nullptr;
}

VL_LevelsSettings::PackLocation VL_LevelsSettings::GetPackFromLevelIndex(int levelIndex) const {
  PackLocation found;
  const int count = LevelCount();
  if (levelIndex < 1 || count == 0) return found;
  int i = FlatIndex(levelIndex, count, found.looping);
  for (size_t p = 0; p < levelPacks.size(); ++p) {
    VL_LevelPack* pack = levelPacks[p];
    if (!pack) continue;
    if (i < pack->LevelCount()) {
      found.pack = pack;
      // Unset entries before the pack are counted in this position.
      found.packIndex = static_cast<int>(p);
      found.indexInPack = i;
      return found;
    }
    i -= pack->LevelCount();
  }
  return found;
}

}  // namespace Vorlund
