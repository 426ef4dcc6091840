#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"

namespace Vorlund {

class VL_ThemeData;
class VL_ThemeProperty;

enum class AutoChangeThemeMode {
  Disabled = 0,
  FixedAmountOfLevels = 1,
  VariableAmountOfLevels = 2,
  OnDefinedLevels = 3,
  OnEventCall = 4
};

// Owns the themes and the properties they fill. Decides which theme belongs to a level number
// (counted from 1), applies a theme by copying its values into the properties, then calls
// ThemeSet. Code listens with ThemeSet.AddListener(...) / RemoveListener(id).
class VL_ThemeManager : public engine::Asset {
 public:
  engine::ResponseList<> ThemeSet;  // called after a theme was applied
  engine::VoidEventChannel* setThemeTrigger = nullptr;     // applies the theme for the current level
  AutoChangeThemeMode autoChangeMode = AutoChangeThemeMode::Disabled;
  bool loopThemes = false;  // after the last band, start again with the first theme
  int fixedLevelCount = 0;  // levels per theme in FixedAmountOfLevels
  engine::VoidEventChannel* changeThemeTrigger = nullptr;  // advances currentThemeIndex
  engine::Variable<int>* currentLevelIndex = nullptr;      // the level number, from 1
  // Per theme: its level count (VariableAmountOfLevels) or its last level (OnDefinedLevels).
  std::vector<int> upToLevels;
  std::vector<VL_ThemeData*> themes;
  std::vector<VL_ThemeProperty*> properties;
  int currentThemeIndex = 0;  // the theme applied last

  // A band of levels; last is -1 when the band has no end, both are -1 when there is no band.
  struct Extremes {
    int first = -1;
    int last = -1;
  };

  static void Reflect(engine::ClassBuilder<VL_ThemeManager>& c);

  void SetThemeAuto();
  // Ignored outside the theme list.
  void SetTheme(int themeIndex);
  // Ignored for no theme or a theme of another manager.
  void SetTheme(VL_ThemeData* theme);
  void SelectNextTheme();
  // The theme of a level number, or null (no themes, level <= 0, or a mode without levels).
  VL_ThemeData* GetThemeFromlevelIndex(int levelIndex);
  Extremes GetThemeExtremes(int levelIndex);
  // Makes upToLevels exactly as long as themes.
  void CheckLevelList();
  VL_ThemeData* CurrentTheme() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Reports authored lists that cannot work: themes of the wrong length, zero level counts.
  void CheckThemes();
};

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::AutoChangeThemeMode, "Disabled", "FixedAmountOfLevels", "VariableAmountOfLevels",
                 "OnDefinedLevels", "OnEventCall");
