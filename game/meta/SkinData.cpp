#include "game/meta/SkinData.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/core/Object.h"
#include "engine/reflect/LoadContext.h"
#include "game/pieces/SoldierGraphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

void SkinData::Reflect(engine::ClassBuilder<SkinData>& c) {
  c.Field("bodymesh", &SkinData::bodymesh)
      .Field("bodyMaterials", &SkinData::bodyMaterials)
      .Field("meshData", &SkinData::meshData);
}

void SkinData::OnPreviewInstantiated(engine::Object* preview) {
  if (!preview) return;
  if (auto* graphics = preview->GetComponentInChildren<SoldierGraphics>(true)) graphics->SetSkinItem(this);
}

void SkinData::OnLoaded(engine::LoadContext& context) {
  GalleryItem::OnLoaded(context);
  // A skin with colours but no overlay would hide the helmet and show nothing in its place.
  if (!IsPlain() && !meshData.mesh) context.Error("no meshData.mesh: the skin has no model to show");
}

}  // namespace game
