// The render classes' field lists and their registration, in one unit: the reflection headers
// are heavy, so they are compiled once per module rather than once per class.
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"

namespace engine {

// The strings are the keys used in authored meshes, so renaming one breaks existing content. The
// box and version stay out because they are derived: OnLoaded rebuilds the box from the fields
// listed here.
void Mesh::Reflect(ClassBuilder<Mesh>& c) {
  c.Field("primitive", &Mesh::primitive)
      .Field("size", &Mesh::size)
      .Field("segments", &Mesh::segments)
      .Field("vertices", &Mesh::vertices)
      .Field("normals", &Mesh::normals)
      .Field("uvs", &Mesh::uvs)
      .Field("colors", &Mesh::colors)
      .Field("triangles", &Mesh::triangles);
}

// SetColor and SetFloat are bound by name besides the fields; their arguments, a string with a
// colour or a number, are kinds that Value can hold. The link to an instance's original is not
// listed, so it is not part of the authored data.
void Material::Reflect(ClassBuilder<Material>& c) {
  c.Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("texture", &Material::texture)
      .Field("renderQueue", &Material::renderQueue)
      .Field("floats", &Material::floats)
      .Field("colors", &Material::colors)
      .Field("vectors", &Material::vectors)
      .Method("SetColor", &Material::SetColor)
      .Method("SetFloat", &Material::SetFloat);
}

// Holds what the kinds of renderer have in common, so SkinnedMeshRenderer and LineRenderer list
// only the fields they add.
void Renderer::Reflect(ClassBuilder<Renderer>& c) {
  c.Field("materials", &Renderer::materials).Field("sortingOrder", &Renderer::sortingOrder);
}

void SkinnedMeshRenderer::Reflect(ClassBuilder<SkinnedMeshRenderer>& c) {
  c.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
}

void MeshFilter::Reflect(ClassBuilder<MeshFilter>& c) { c.Field("mesh", &MeshFilter::mesh); }

// Width and colour are listed as separate start and end values, the same fields that SetWidth and
// SetColors write in pairs.
void LineRenderer::Reflect(ClassBuilder<LineRenderer>& c) {
  c.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);
}

void RegisterRenderTypes(TypeRegistry& registry) {
  // Lets content name a primitive such as "builtin/cube" without an asset file: the mesh is
  // generated on first use. An unknown name under the prefix yields null.
  registry.AddAssetMaker("builtin/", [](World& world, const std::string& path) -> Asset* {
    return Mesh::BuiltinByPath(world, path);
  });
  // The second type argument names the base class, and the string is the type name used in
  // authored data, as in "type": "Mesh". Renderer is registered ahead of the three classes that
  // name it as their base.
  RegisterClass<Mesh, Asset>(registry, "Mesh");
  RegisterClass<Material, Asset>(registry, "Material");
  RegisterClass<MeshFilter, Component>(registry, "MeshFilter");
  RegisterClass<Renderer, Component>(registry, "Renderer").create = nullptr;  // only its kinds are made
  RegisterClass<MeshRenderer, Renderer>(registry, "MeshRenderer");
  RegisterClass<SkinnedMeshRenderer, Renderer>(registry, "SkinnedMeshRenderer");
  RegisterClass<LineRenderer, Renderer>(registry, "LineRenderer");
  RegisterClass<SceneLighting, Component>(registry, "SceneLighting");
  RegisterClass<BlobShadow, Component>(registry, "BlobShadow");
}

}  // namespace engine
