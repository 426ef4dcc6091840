/*
 * Exposes the pack's level list to reflection under the name "levels".
 */
#include "framework/levels/VL_LevelPack.h"

#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void VL_LevelPack::Reflect(engine::ClassBuilder<VL_LevelPack>& c) { c.Field("levels", &VL_LevelPack::levels); }

}  // namespace Vorlund
