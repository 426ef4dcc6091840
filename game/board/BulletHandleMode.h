#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace game {

// What a bullet arriving on one side of a piece does.
enum class BulletHandleMode : int32_t {
  TakeHit = 0,                  // ends here; the piece takes the hit
  Block = 1,                    // ends here; the piece is not hurt
  DeflectBack = 2,              // goes on, reversed
  DeflectCounterclockwise = 3,  // goes on, turned a quarter counterclockwise
  DeflectClockwise = 4,         // goes on, turned a quarter clockwise
  Ignore = 5,                   // goes on unchanged
};

}  // namespace game

SQUAD_ENUM_NAMES(game::BulletHandleMode, "TakeHit", "Block", "DeflectBack", "DeflectCounterclockwise",
                 "DeflectClockwise", "Ignore");
