#pragma once
// The rendering the board needs: a material shown by a renderer, a mesh held by a mesh filter.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace game {

using Material = engine::Material;
using Mesh = engine::Mesh;
using Renderer = engine::Renderer;
using MeshFilter = engine::MeshFilter;

}  // namespace game
