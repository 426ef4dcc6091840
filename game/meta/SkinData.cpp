/*
 * Describes just the mesh fields a skin adds; the inherited ones are described in
 * GalleryItem::Reflect.
 */
#include "game/meta/SkinData.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

void SkinData::Reflect(engine::ClassBuilder<SkinData>& c) {
  c.Field("bodymesh", &SkinData::bodymesh).Field("meshData", &SkinData::meshData);
}

}  // namespace game
