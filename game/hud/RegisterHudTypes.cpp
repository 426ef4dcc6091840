/*
 * Enters the interface's classes into the type registry, each under a string name and with a base
 * class. The work is one straight run of calls on the registry the caller passes in, and nothing
 * is kept here afterwards. Nearly all entries are components; the exceptions in kind are an event
 * asset and a listener made from a template, whose fields are also bound here.
 */
#include "game/hud/UIRenderZone.h"
#include "engine/events/ChannelListener.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/hud/AimPreview.h"
#include "game/hud/BoardOverlays.h"
#include "game/hud/EnergyLabel.h"
#include "game/hud/HardLevelUI.h"
#include "game/hud/HintGiver.h"
#include "game/hud/LevelLabel.h"
#include "game/hud/MovesLabel.h"
#include "game/hud/PlaySettings.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/ProgressBarDot.h"
#include "game/hud/SoldierIcons.h"
#include "game/hud/TurnPanel.h"
#include "game/hud/Tutorial.h"
#include "game/hud/TutorialSheet.h"
#include "game/hud/UnlockAtLevel.h"
#include "game/meta/UIWindow.h"
#include "game/pieces/SoldierSheetData.h"

namespace game {

void RegisterHudTypes(engine::TypeRegistry& registry) {
  engine::RegisterClass<EnergyLabel, engine::Component>(registry, "EnergyLabel");
  engine::RegisterClass<UIRenderZone, engine::Component>(registry, "UIRenderZone");
  // This is a channel that components point to, as UIRenderZone does with openEventListener, so
  // its base is the asset class and not the component class.
  engine::RegisterClass<UIRenderZoneDataEvent, engine::Asset>(registry, "UIRenderZoneDataEvent");
  // The base given is the framework label that LevelLabel extends, not engine::Component directly.
  engine::RegisterClass<LevelLabel, Vorlund::VL_LevelLabel>(registry, "LevelLabel");
  engine::RegisterClass<MovesLabel, engine::Component>(registry, "MovesLabel");
  engine::RegisterClass<Tutorial, engine::Component>(registry, "Tutorial");
  engine::RegisterClass<TutorialSheet, UIWindow>(registry, "TutorialSheet");
  {
    // Lets the authored data react to a sheet request (the window queue starts on it).
    using SheetListener = engine::ChannelListener<SoldierSheetData*>;
    // The registered name is written out because the C++ type is a template instance behind a
    // local alias. The returned info is held by reference for the field bindings that follow.
    auto& info = engine::RegisterClass<SheetListener, engine::Component>(registry, "SoldierSheetDataChannelListener");
    // The builder fills the info returned above, so the class has to be registered first.
    engine::ClassBuilder<SheetListener>(info).Field("channel", &SheetListener::channel).Field("responses", &SheetListener::responses);
  }
  engine::RegisterClass<UnlockAtLevel, engine::Component>(registry, "UnlockAtLevel");
  engine::RegisterClass<TurnPanel, engine::Component>(registry, "TurnPanel");
  engine::RegisterClass<SoldierIcons, engine::Component>(registry, "SoldierIcons");
  engine::RegisterClass<ProgressBarDot, engine::Component>(registry, "ProgressBarDot");
  engine::RegisterClass<ProgressBar, engine::Component>(registry, "ProgressBar");
  engine::RegisterClass<HardLevelUI, engine::Component>(registry, "HardLevelUI");
  engine::RegisterClass<EnemyIntent, engine::Component>(registry, "EnemyIntent");
  engine::RegisterClass<AimPreview, engine::Component>(registry, "AimPreview");
  engine::RegisterClass<HintGiver, engine::Component>(registry, "HintGiver");
  engine::RegisterClass<SideGlyphs, engine::Component>(registry, "SideGlyphs");
  engine::RegisterClass<PlaySettings, engine::Component>(registry, "PlaySettings");
  // PaletteSwap is declared in PlaySettings.h, which is why it has no include of its own.
  engine::RegisterClass<PaletteSwap, engine::Component>(registry, "PaletteSwap");
}

}  // namespace game
