#pragma once
#include "framework/behaviours/VL_AutoRotator.h"

namespace Vorlund {

// The same rotator under the name the game's own content uses.
class AutoRotator final : public VL_AutoRotator {};

}  // namespace Vorlund
