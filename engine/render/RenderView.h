#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class BlobShadow;
class Camera;
class Component;
class LineRenderer;
class Object;
class Scene;
class Material;
class Mesh;
class ParticleSource;
class ParticleSystem;
class Renderer;
class SceneLighting;
class World;

// One mesh drawn with one material.
struct DrawItem {
  glm::mat4 world{1};
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // null: the front end's default look
  glm::vec4 color{1};
  const Renderer* renderer = nullptr;
  size_t slot = 0;  // material slot of the renderer
  int queue = 2000;
  float depth = 0;  // distance along the camera's view axis
};

struct LineItem {
  const LineRenderer* line = nullptr;
  const Material* material = nullptr;
  std::vector<glm::vec3> points;  // world space
  int queue = 3000;
};

// A particle as a camera-facing square.
struct ParticleItem {
  glm::vec3 position{0};
  float size = 1;
  glm::vec4 color{1};
  const Material* material = nullptr;
  const ParticleSystem* system = nullptr;
};

// A blob shadow's disc on the ground, in world space.
struct BlobItem {
  glm::vec3 position{0};
  float radius = 0.4f;
  float opacity = 0.5f;
};

// What one camera sees this frame, as plain data for a renderer front end: the meshes in drawing
// order (render queue, then sorting order; transparent queues back to front; otherwise the
// order of the hierarchy), the lines, the particles and the blob shadows, and the world's lighting. Built by walking the loaded scenes'
// active objects; objects outside the camera's view or on layers it does not draw are left out.
class RenderView {
 public:
  void Build(World& world, const Camera& camera);

  const Camera* GetCamera() const { return camera_; }
  const glm::mat4& View() const { return view_; }
  const glm::mat4& Projection() const { return projection_; }
  const glm::vec4& ClearColor() const { return clearColor_; }
  const std::vector<DrawItem>& Items() const { return items_; }
  const std::vector<LineItem>& Lines() const { return lines_; }
  const std::vector<ParticleItem>& Particles() const { return particles_; }
  const std::vector<BlobItem>& Blobs() const { return blobs_; }
  // The active SceneLighting, or null for the front end's defaults.
  const SceneLighting* Lighting() const { return lighting_; }

 private:
  // A component that draws, in the order of the hierarchy: found once while no component or
  // parent changes, so a frame casts nothing.
  struct Drawable {
    const Scene* scene = nullptr;
    const Object* object = nullptr;
    const Component* component = nullptr;
    const LineRenderer* line = nullptr;
    const Renderer* renderer = nullptr;
    const ParticleSource* particles = nullptr;
    const BlobShadow* blob = nullptr;
  };
  void FindDrawables(World& world);

  std::vector<Drawable> drawables_;
  const World* drawablesWorld_ = nullptr;
  uint64_t drawablesVersion_ = 0;
  const Camera* camera_ = nullptr;
  glm::mat4 view_{1}, projection_{1};
  glm::vec4 clearColor_{0};
  std::vector<DrawItem> items_;
  std::vector<LineItem> lines_;
  std::vector<ParticleItem> particles_;
  std::vector<BlobItem> blobs_;
  const SceneLighting* lighting_ = nullptr;
};

}  // namespace engine
