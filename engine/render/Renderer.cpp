/*
 * Decides which material each slot is drawn with and whether a renderer's box can be seen. The
 * authored list stays shared, while a parallel list holds this object's own copies, which take
 * precedence once GetMaterial has made them. That parallel list may be shorter than the authored
 * one, so it is checked or grown before it is indexed.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

// Defined here because the header only declares Material, and unique_ptr needs the complete type
// to delete it.
Renderer::~Renderer() = default;

Material* Renderer::SharedMaterial(size_t slot) const {
  if (slot >= materials.size()) return nullptr;
  if (slot < slotCopies_.size() && slotCopies_[slot]) return slotCopies_[slot];
  return materials[slot];
}

std::vector<Material*> Renderer::SharedMaterials() const {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials.size(); ++i) out.push_back(SharedMaterial(i));
  return out;
}

void Renderer::SetSharedMaterial(Material* material, size_t slot) {
  // Setting slot 2 of an empty list leaves slots 0 and 1 null.
  if (slot >= materials.size()) materials.resize(slot + 1, nullptr);
  materials[slot] = material;
  // The old copy stays alive (someone may still hold it) but is no longer drawn.
  if (slot < slotCopies_.size()) slotCopies_[slot] = nullptr;
}

void Renderer::SetSharedMaterials(std::vector<Material*> list) {
  materials = std::move(list);
  // Forgets which copies are drawn but frees none: ownedCopies_ still owns them, so pointers
  // handed out earlier stay valid.
  slotCopies_.clear();
}

Material* Renderer::GetMaterial(size_t slot) {
  if (slot >= materials.size()) return nullptr;
  if (slotCopies_.size() < materials.size()) slotCopies_.resize(materials.size(), nullptr);
  if (!slotCopies_[slot]) {
    if (!materials[slot]) return nullptr;
    // Growing this vector moves the unique_ptrs, not the materials, so the raw pointers in
    // slotCopies_ hold.
    ownedCopies_.push_back(materials[slot]->CreateInstance());
    slotCopies_[slot] = ownedCopies_.back().get();
  }
  return slotCopies_[slot];
}

std::vector<Material*> Renderer::GetMaterials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials.size(); ++i) out.push_back(GetMaterial(i));
  return out;
}

Bounds Renderer::WorldBounds() const {
  const Mesh* mesh = DrawnMesh();
  const glm::mat4 world = GetTransform().WorldMatrix();
  if (!mesh || mesh->GetBounds().IsEmpty()) return Bounds::At(glm::vec3(world[3]));
  return mesh->GetBounds().Transformed(world);
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
  const Bounds b = WorldBounds();
  const glm::mat4 clip = camera.ProjectionMatrix() * camera.ViewMatrix();
  // Outside when all eight corners lie beyond the same clip plane.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick min or max per axis: 5 is binary 101 and gives max x, min y, max z.
    const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
    const glm::vec4 p = clip * glm::vec4(corner, 1);
    // Comparing with w instead of dividing by it keeps the test right for corners behind the eye,
    // where w is negative.
    outside[0] += p.x < -p.w;
    outside[1] += p.x > p.w;
    outside[2] += p.y < -p.w;
    outside[3] += p.y > p.w;
    outside[4] += p.z < -p.w;
    outside[5] += p.z > p.w;
  }
  for (int n : outside)
    if (n == 8) return false;
  // A box outside the view but not wholly beyond any single plane still counts as visible.
  return true;
}

const Mesh* MeshRenderer::DrawnMesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh : nullptr;
}

}  // namespace engine
