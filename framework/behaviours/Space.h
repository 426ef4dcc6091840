#pragma once
#include "engine/reflect/EnumNames.h"

namespace Vorlund {

// The frame a move or rotation is given in: the world's axes or the object's own.
enum class Space { World = 0, Self = 1 };

}  // namespace Vorlund

SQUAD_ENUM_NAMES(Vorlund::Space, "World", "Self");
