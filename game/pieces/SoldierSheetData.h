#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "framework/events/VL_ValueReference.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {

// Describes one soldier type to the player: its row icon, its sheet and what the sheet shows.
// Pictures and the clip are asset paths until the interface has picture and video types.
class SoldierSheetData : public engine::Asset {
 public:
  std::string title;
  std::string description;
  std::string soldierIcon;  // icon in the row of soldier types
  std::string barIcon;      // icon on the sheet
  // Whether the level shows this sheet at its start.
  Vorlund::VL_BoolReference showCondition{true};
  // The sheet plays videoClip instead of showing a 3D model.
  bool useVideoClip = false;
  std::string videoClip;

  static void Reflect(engine::ClassBuilder<SoldierSheetData>& c);

  const std::string& Title() const { return title; }
  const std::string& Description() const { return description; }
  bool ShowCondition() const { return showCondition.Value(); }
};

}  // namespace game
