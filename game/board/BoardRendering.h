#pragma once
// The little of rendering the board needs: show a material on a renderer, show a mesh on a
// mesh filter. Until the engine's render components are linked in, these stand-ins carry the
// choice; swapping them for the engine's types is a change of the aliases below.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"

namespace game {

using Material = engine::Asset;
using Mesh = engine::Asset;

// Stand-in for a mesh renderer: remembers the material it shows and the float values set on
// its own copy of that material (the soldiers' "_Dither" and "_Highlight").
class BoardRenderer : public engine::Component {
 public:
  Material* material = nullptr;
  void SetMaterial(Material* m) { material = m; }
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  float GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
  }
  bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }

 private:
  std::unordered_map<std::string, float> floats_;
};

// Stand-in for a skinned mesh renderer: the mesh it deforms and its materials.
class BoardSkinnedRenderer : public BoardRenderer {
 public:
  Mesh* mesh = nullptr;
  std::vector<Material*> materials;
};

// Stand-in for a mesh filter: remembers the mesh it shows.
class BoardMeshFilter : public engine::Component {
 public:
  Mesh* mesh = nullptr;
  void SetMesh(Mesh* m) { mesh = m; }
};

using Renderer = BoardRenderer;
using MeshFilter = BoardMeshFilter;
using SkinnedMeshRenderer = BoardSkinnedRenderer;

}  // namespace game
