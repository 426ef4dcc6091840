#pragma once
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/meta/UIWindow.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
namespace Vorlund {
class VL_Sequence;
}

namespace game {

class SoldierSheetData;

// Requests to show a soldier sheet (registered as "SoldierSheetDataEventChannel").
using TutorialSheetDataEvent = engine::EventChannel<SoldierSheetData*>;

// The sheet that introduces a soldier type: title, text, icon and a clip, shown as a window of
// the window queue while the game is paused. Its dismissal tells the level it may start.
class TutorialSheet : public UIWindow {
 public:
  engine::Handle<Vorlund::VL_Sequence> openSequence;
  engine::Handle<Vorlund::VL_Sequence> closeSequence;
  engine::Handle<engine::Object> panel;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> description;
  engine::Handle<engine::Object> videoPlayer;  // where the clip plays
  engine::Handle<engine::Image> icon;
  engine::EventChannel<bool>* pauseRequest = nullptr;  // true pauses, false resumes
  TutorialSheetDataEvent* openEventListener = nullptr;
  engine::VoidEventChannel* closeEventRaiser = nullptr;       // the sheet was dismissed
  engine::VoidEventChannel* closeRenderZoneRaiser = nullptr;  // clears the model view
  SoldierSheetData* currentData = nullptr;

  static void Reflect(engine::ClassBuilder<TutorialSheet>& c);

  void RequestOpen(SoldierSheetData* const& data);
  void CloseRenderZone();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnOpen() override;
  void OnClose() override;
};

}  // namespace game
