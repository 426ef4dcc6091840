/*
 * Registers the fields of a soldier type's sheet with the reflection system, each under its member
 * name, so that they can be reached by name as data.
 */
#include "game/pieces/SoldierSheetData.h"

#include "engine/reflect/ClassBuilder.h"

namespace game {

void SoldierSheetData::Reflect(engine::ClassBuilder<SoldierSheetData>& c) {
  c.Field("title", &SoldierSheetData::title)
      .Field("description", &SoldierSheetData::description)
      .Field("soldierIcon", &SoldierSheetData::soldierIcon)
      .Field("barIcon", &SoldierSheetData::barIcon)
      .Field("showCondition", &SoldierSheetData::showCondition)
      .Field("useVideoClip", &SoldierSheetData::useVideoClip)
      .Field("videoClip", &SoldierSheetData::videoClip);
}

}  // namespace game
