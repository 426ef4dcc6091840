#pragma once
#include "engine/core/Component.h"

namespace engine {

template <class T>
class ClassBuilder;
class Mesh;

// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  Mesh* mesh = nullptr;
  static void Reflect(ClassBuilder<MeshFilter>& c);
  Mesh* GetMesh() const { return mesh; }
  void SetMesh(Mesh* m) { mesh = m; }
};

}  // namespace engine
