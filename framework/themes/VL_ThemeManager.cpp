/*
 * Maps a level number to a theme and pushes that theme's values into the properties. One channel
 * drives SetThemeAuto, which picks by level or by the stored index and hands over to SetTheme; the
 * other drives SelectNextTheme, which moves the index without applying anything.
 * GetThemeFromlevelIndex and GetThemeExtremes compute the same bands separately, so a change to
 * one mode's arithmetic concerns both. They bring upToLevels to the length of themes before
 * walking it, because the two lists are indexed together.
 */
#include "framework/themes/VL_ThemeManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/themes/VL_ThemeData.h"
#include "framework/themes/VL_ThemeProperty.h"
#include "framework/utility/VL_Utility.h"

namespace Vorlund {

void VL_ThemeManager::OnEnable() {
  if (setThemeTrigger) setThemeTrigger->Register<&VL_ThemeManager::SetThemeAuto>(this);
  if (changeThemeTrigger) changeThemeTrigger->Register<&VL_ThemeManager::SelectNextTheme>(this);
  CheckThemes();
}

// Mirrors OnEnable: the same function and object are named for each channel, so both registrations
// are undone.
void VL_ThemeManager::OnDisable() {
  if (setThemeTrigger) setThemeTrigger->Unregister<&VL_ThemeManager::SetThemeAuto>(this);
  if (changeThemeTrigger) changeThemeTrigger->Unregister<&VL_ThemeManager::SelectNextTheme>(this);
}

// Logs problems and changes nothing. Null themes are skipped here.
void VL_ThemeManager::CheckThemes() {
  engine::World& world = GetWorld();
  for (const VL_ThemeData* theme : themes) {
    if (!theme) continue;
    if (theme->values.size() != properties.size())
      VL_Utility::Log(world,
                      "ThemeManager '" + Name() + "' - theme '" + theme->Name() + "' holds " +
                          std::to_string(theme->values.size()) + " values for " +
                          std::to_string(properties.size()) + " properties",
                      glm::vec4(1), VL_Utility::LogType::Error);
    if (theme->manager != this)
      VL_Utility::Log(world, "ThemeManager '" + Name() + "' - theme '" + theme->Name() +
                                 "' belongs to another manager and is never applied",
                      glm::vec4(1), VL_Utility::LogType::Warning);
  }
  // With a cycle length of 0 no count is ever reached, so the lookup falls through to the first
  // theme. Without looping, the same lists give the last theme instead, hence the loopThemes test.
  if (autoChangeMode == AutoChangeThemeMode::VariableAmountOfLevels && loopThemes && !themes.empty() &&
      std::all_of(upToLevels.begin(), upToLevels.end(), [](int n) { return n == 0; }))
    VL_Utility::Log(world, "ThemeManager '" + Name() + "' - every level count is 0: every level gets the first theme",
                    glm::vec4(1), VL_Utility::LogType::Warning);
}

// Existing counts stay, new entries are 0 and surplus ones are dropped. The theme list can be
// replaced at run time, so lookups call this again.
void VL_ThemeManager::CheckLevelList() { upToLevels.resize(themes.size(), 0); }

// Null when the index lies outside the list, as it can after themes was replaced by a shorter
// list.
VL_ThemeData* VL_ThemeManager::CurrentTheme() const {
  if (currentThemeIndex < 0 || currentThemeIndex >= static_cast<int>(themes.size())) return nullptr;
  return themes[static_cast<size_t>(currentThemeIndex)];
}

VL_ThemeData* VL_ThemeManager::GetThemeFromlevelIndex(int levelIndex) {
  if (themes.empty() || levelIndex <= 0) return nullptr;
  CheckLevelList();
  // The work is done in 64 bits because n * count and the sum of the counts can exceed an int.
  const int64_t count = static_cast<int64_t>(themes.size());
  const int64_t level = levelIndex;
  int64_t a = level - 1;
  switch (autoChangeMode) {
    case AutoChangeThemeMode::FixedAmountOfLevels: {
      const int64_t n = fixedLevelCount;
      if (n <= 0) return nullptr;
      const int64_t total = n * count;
      if (!loopThemes && level > total) return themes.back();
      // With 3 levels per theme and 2 themes, looping level 8 gives a = 7, 7 % 6 = 1, 1 / 3 = 0:
      // the first theme again.
      return themes[static_cast<size_t>((a % total) / n)];
    }
    case AutoChangeThemeMode::VariableAmountOfLevels: {
      int64_t sum = 0;
      for (int n : upToLevels) sum += n;
      if (!loopThemes && level > sum) return themes.back();
      // For counts {2, 3}, looping level 7 gives 6 % 5 = 1, which is below the first total of 2,
      // so the first theme is chosen.
      const int64_t r = sum != 0 ? a % sum : a;
      int64_t reached = 0;
      for (size_t i = 0; i < upToLevels.size(); ++i) {
        reached += upToLevels[i];
        if (r < reached) return themes[i];
      }
      return themes.front();
    }
    case AutoChangeThemeMode::OnDefinedLevels: {
      const int64_t last = *std::max_element(upToLevels.begin(), upToLevels.end());
      if (last <= 0) return nullptr;
      if (level > last) a = loopThemes ? a % last : last - 1;
      // Picks the smallest last level above a, so the list need not be sorted; on a tie the
      // earlier theme wins. For {5, 2, 9}, level 4 gives a = 3 and selects 5.
      int best = -1;
      for (size_t i = 0; i < upToLevels.size(); ++i)
        if (upToLevels[i] > a && (best < 0 || upToLevels[i] < upToLevels[static_cast<size_t>(best)]))
          best = static_cast<int>(i);
      return best < 0 ? themes.front() : themes[static_cast<size_t>(best)];
    }
    case AutoChangeThemeMode::Disabled:
    case AutoChangeThemeMode::OnEventCall:
      break;
  }
  return nullptr;
}

VL_ThemeManager::Extremes VL_ThemeManager::GetThemeExtremes(int levelIndex) {
  const Extremes none{-1, -1};
  const int64_t count = static_cast<int64_t>(themes.size());
  // Level numbers below 1 (the tutorial) have no theme of their own but still stand in a band:
  // b is negative and its quotients round toward zero, so level 0 shows the first band.
  if (count == 0) return none;
  // A single theme covers all levels whatever the mode. Returning here also guarantees two entries
  // for the second-largest lookup below.
  if (count == 1) return {1, -1};
  CheckLevelList();
  const int64_t b = static_cast<int64_t>(levelIndex) - 1;
  auto band = [](int64_t first, int64_t last) { return Extremes{static_cast<int>(first), static_cast<int>(last)}; };
  switch (autoChangeMode) {
    case AutoChangeThemeMode::FixedAmountOfLevels: {
      const int64_t n = fixedLevelCount;
      if (n <= 0) return none;
      int64_t k = b / n;
      if (loopThemes) return band(n * k + 1, n * (k + 1));
      // Without looping, the last theme's band stays open: with 3 levels per theme and 2 themes,
      // level 8 gives k = 1 and the band 4 to -1.
      k = std::min<int64_t>(k, static_cast<int64_t>(upToLevels.size()) - 1);
      return band(n * k + 1, k >= count - 1 ? -1 : n * (k + 1));
    }
    case AutoChangeThemeMode::VariableAmountOfLevels: {
      int64_t allButLast = 0;
      for (size_t i = 0; i + 1 < upToLevels.size(); ++i) allButLast += upToLevels[i];
      const int64_t sum = allButLast + upToLevels.back();
      if (!loopThemes && b >= allButLast) return band(allButLast + 1, -1);
      // No positive cycle length: every level maps to the first theme, one endless band.
      if (sum <= 0) return {1, -1};
      // start is the number of levels in completed cycles. For counts {2, 3} and looping level 7,
      // b = 6 and start = 5; adding 2 gives 7, so the band is 6 to 7.
      int64_t start = (b / sum) * sum;
      int64_t first = start + 1;
      // One cycle from start passes b, so the walk ends within one turn of the list.
      for (size_t i = 0, steps = 0; steps <= upToLevels.size(); i = (i + 1) % upToLevels.size(), ++steps) {
        start += upToLevels[i];
        if (start > b) return band(first, start);
        first = start + 1;
      }
      return none;
    }
    case AutoChangeThemeMode::OnDefinedLevels: {
      std::vector<int64_t> sorted(upToLevels.begin(), upToLevels.end());
      std::sort(sorted.begin(), sorted.end());
      const int64_t last = sorted.back();
      if (last <= 0) return none;
      const int64_t secondLast = sorted[sorted.size() - 2];
      if (!loopThemes && secondLast < levelIndex) return band(secondLast + 1, -1);
      // The bounds repeat every last levels. For {5, 2, 9} and looping level 11, b = 10 and start
      // = 9; the sorted bound 2 ends the band 10 to 11.
      const int64_t start = (b / last) * last;
      int64_t first = start + 1;
      // b < start + last and last is in the list: the first pass ends the walk.
      for (int64_t t : sorted) {
        if (b < start + t) return band(first, start + t);
        first = start + t + 1;
      }
      return none;
    }
    case AutoChangeThemeMode::Disabled:
    case AutoChangeThemeMode::OnEventCall:
      break;
  }
  return none;
}

// Modes without levels apply the stored index, which SelectNextTheme may have moved. In level
// modes a null lookup result is ignored by SetTheme, so the previous theme stays.
void VL_ThemeManager::SetThemeAuto() {
  if (autoChangeMode == AutoChangeThemeMode::Disabled || autoChangeMode == AutoChangeThemeMode::OnEventCall) {
    SetTheme(currentThemeIndex);
    return;
  }
  if (currentLevelIndex) SetTheme(GetThemeFromlevelIndex(currentLevelIndex->Value()));
}

void VL_ThemeManager::SetTheme(int themeIndex) {
  if (themeIndex < 0 || themeIndex >= static_cast<int>(themes.size())) return;
  SetTheme(themes[static_cast<size_t>(themeIndex)]);
}

void VL_ThemeManager::SetTheme(VL_ThemeData* theme) {
  if (!theme || theme->manager != this) return;
  // A theme short of values (reported when the manager is enabled) fills what it has.
  const size_t n = std::min(properties.size(), theme->values.size());
  for (size_t i = 0; i < n; ++i)
    if (VL_ThemeProperty* property = properties[i]) property->SetValue(theme->values[i]);
  const auto found = std::find(themes.begin(), themes.end(), theme);
  const int position = found == themes.end() ? -1 : static_cast<int>(found - themes.begin());
  // A theme of this manager missing from the list is still applied, with index 0. The inner max
  // keeps the upper bound at 0 for an empty list, since std::clamp needs ordered bounds.
  currentThemeIndex = std::clamp(position, 0, std::max(0, static_cast<int>(themes.size()) - 1));
  // Invoked last, so listeners see the new property values and index.
  ThemeSet.Invoke();
}

void VL_ThemeManager::SelectNextTheme() {
  const int count = static_cast<int>(themes.size());
  ++currentThemeIndex;
  // With 3 themes, index 2 becomes 3 and then wraps to 0 or stays at 2.
  if (currentThemeIndex >= count) currentThemeIndex = loopThemes ? 0 : std::max(0, count - 1);
}

}  // namespace Vorlund
