#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {
class VL_ThemeData;
class VL_ThemeManager;
}  // namespace Vorlund

namespace game {

class CoreLoopManager;
class SoldierSheetData;

// A level's own settings, on the level's root: its icon and hard mark for the progress bar, an
// optional theme, and the soldier sheet shown before play, which holds the turn loop back until
// it is closed.
class KVRLevelData : public engine::Component {
 public:
  std::string levelTitle;  // the name the level is shown with; empty for none
  std::string levelIcon;   // picture path; empty for none
  SoldierSheetData* sheetData = nullptr;
  engine::Variable<bool>* useTutorialSheetsVariable = nullptr;
  engine::EventChannel<SoldierSheetData*>* sheetRequestEvent = nullptr;
  engine::VoidEventChannel* onSheetCloseEvent = nullptr;
  Vorlund::VL_FloatReference sheetDelay;
  engine::Handle<CoreLoopManager> clm;
  // With a theme manager, the level's start applies themeOverride, or else the theme the
  // manager picks for the current level.
  Vorlund::VL_ThemeData* themeOverride = nullptr;
  Vorlund::VL_ThemeManager* themeManager = nullptr;
  bool hardLevel = false;

  static void Reflect(engine::ClassBuilder<KVRLevelData>& c);

  bool HardLevel() const { return hardLevel; }
  const std::string& LevelIcon() const { return levelIcon; }
  const std::string& LevelTitle() const { return levelTitle; }

  static constexpr const char* sheetShownKey = "SoldierSheetShown_";
  // The store key that says this level's sheet was shown.
  std::string SheetShownKey();
  // Asks the tutorial screen to show the sheet.
  void ShowTutorialSheet();
  // The sheet was closed: the turn loop may start.
  void OnSheetClose();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::VoidEventChannel* registered_ = nullptr;
};

}  // namespace game
