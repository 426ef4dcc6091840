#include "game/meta/SkinData.h"

#include "engine/reflect/ClassBuilder.h"

namespace game {

void SkinData::Reflect(engine::ClassBuilder<SkinData>& c) {
  c.Field("bodymesh", &SkinData::bodymesh).Field("meshData", &SkinData::meshData);
}

}  // namespace game
