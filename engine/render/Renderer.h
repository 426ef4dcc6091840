#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

template <class T>
class ClassBuilder;
class Camera;
class Material;
class Mesh;

// Something the renderer draws with materials, one draw per material slot. Disabled renderers
// are not drawn. Materials are shared assets; GetMaterial makes the object its own copy of a
// slot, so changing it changes this object only (that copy is not carried into clones).
class Renderer : public Component {
 public:
  std::vector<Material*> materials;  // authored, shared
  int sortingOrder = 0;              // breaks ties within a render queue

  ~Renderer() override;
  static void Reflect(ClassBuilder<Renderer>& c);

  size_t MaterialCount() const { return materials.size(); }
  // The material a slot is drawn with: this object's copy once made, else the shared one.
  Material* SharedMaterial(size_t slot = 0) const;
  std::vector<Material*> SharedMaterials() const;
  void SetSharedMaterial(Material* material, size_t slot = 0);
  void SetSharedMaterials(std::vector<Material*> list);
  // This object's own copy of a slot's material, made on first use; null for an empty slot.
  Material* GetMaterial(size_t slot = 0);
  std::vector<Material*> GetMaterials();

  // The mesh drawn, if any.
  virtual const Mesh* DrawnMesh() const { return nullptr; }
  // The world box of what is drawn; a point at the object when there is no mesh.
  virtual Bounds WorldBounds() const;
  // Whether the world box lies (partly) inside the camera's view.
  bool IsVisibleFrom(const Camera& camera) const;

 private:
  std::vector<Material*> slotCopies_;                  // by slot: this object's copy, or null
  std::vector<std::unique_ptr<Material>> ownedCopies_;  // kept while the renderer lives
};

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
 public:
  const Mesh* DrawnMesh() const override;
};

// Stands in for a skinned renderer: it holds its own mesh and draws it like a mesh renderer
// (bodies are posed by their objects' transforms, there are no bones).
class SkinnedMeshRenderer : public Renderer {
 public:
  Mesh* sharedMesh = nullptr;
  static void Reflect(ClassBuilder<SkinnedMeshRenderer>& c);
  void SetSharedMesh(Mesh* mesh) { sharedMesh = mesh; }
  const Mesh* DrawnMesh() const override { return sharedMesh; }
};

}  // namespace engine
