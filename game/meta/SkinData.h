#pragma once
#include <vector>

#include "game/meta/GalleryItem.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

// The mesh and materials a skin lays over a soldier's body.
struct SkinMeshData {
  engine::Mesh* mesh = nullptr;
  std::vector<engine::Material*> materials;

  template <class B>
  static void Reflect(B& b) {
    b.Field("mesh", &SkinMeshData::mesh).Field("materials", &SkinMeshData::materials);
  }
};

// A gallery item that is a soldier skin: the body mesh it swaps in and its overlay.
class SkinData : public GalleryItem {
 public:
  engine::Mesh* bodymesh = nullptr;
  std::vector<engine::Material*> bodyMaterials;  // the body's colours; empty keeps the army's
  SkinMeshData meshData;

  static void Reflect(engine::ClassBuilder<SkinData>& c);

  // Changes nothing on a soldier: the army's own look (the default skin).
  bool IsPlain() const { return !bodymesh && bodyMaterials.empty() && !meshData.mesh; }
  // The preview's soldier look wears this skin.
  void OnPreviewInstantiated(engine::Object* preview) override;

 protected:
  void OnLoaded(engine::LoadContext& context) override;
};

}  // namespace game
