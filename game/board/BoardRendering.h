#pragma once
// The little of rendering the board needs: show a material on a renderer, show a mesh on a
// mesh filter. Until the engine's render components are linked in, these stand-ins carry the
// choice; swapping them for the engine's types is a change of the aliases below.
#include "engine/content/Asset.h"
#include "engine/core/Component.h"

namespace game {

using Material = engine::Asset;
using Mesh = engine::Asset;

// Stand-in for a mesh renderer: remembers the material it shows.
class BoardRenderer : public engine::Component {
 public:
  Material* material = nullptr;
  void SetMaterial(Material* m) { material = m; }
};

// Stand-in for a mesh filter: remembers the mesh it shows.
class BoardMeshFilter : public engine::Component {
 public:
  Mesh* mesh = nullptr;
  void SetMesh(Mesh* m) { mesh = m; }
};

using Renderer = BoardRenderer;
using MeshFilter = BoardMeshFilter;

}  // namespace game
