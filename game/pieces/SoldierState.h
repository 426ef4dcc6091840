#pragma once
#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace game {

enum class SoldierState : int32_t {
  Normal = 0,   // takes part in its army's turn
  Freezed = 1,  // skips its army's turn; the army thaws it when that turn ends
};

}  // namespace game

SQUAD_ENUM_NAMES(game::SoldierState, "Normal", "Freezed");
