/*
 * Turns a world and one camera into the sorted lists that a front end draws from. Build clears the
 * lists, refreshes the cached drawables if needed, filters them by their current state and passes
 * them on by kind, then sorts meshes and lines. FindDrawables does the hierarchy walk and the
 * casts, so frames with an unchanged structure skip both. The cache holds raw pointers, so it
 * relies on StructureVersion changing whenever a component or object goes away.
 */
#include "engine/render/RenderView.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"

namespace engine {
namespace {

struct Walker {
  const Camera& camera;
  glm::vec3 eye, forward;
  std::vector<DrawItem>& items;
  std::vector<LineItem>& lines;
  std::vector<ParticleItem>& particles;
  std::vector<BlobItem>& blobs;

  void AddRenderer(const Renderer& r) {
    const Mesh* mesh = r.DrawnMesh();
    if (!mesh || mesh->triangles.empty() || !r.IsVisibleFrom(camera)) return;
    const glm::mat4 world = r.GetTransform().WorldMatrix();
    // Measured at the object's origin along the view axis, not as straight distance: with the eye
    // at zero looking along +z, an origin at (3, 0, 5) gets depth 5.
    const float depth = glm::dot(glm::vec3(world[3]) - eye, forward);
    // A renderer without materials still yields one item; a null material means white and queue
    // 2000.
    const size_t slots = std::max<size_t>(r.MaterialCount(), 1);
    for (size_t slot = 0; slot < slots; ++slot) {
      const Material* m = r.SharedMaterial(slot);
      items.push_back({world, mesh, m, m ? m->color : glm::vec4(1), &r, slot, m ? m->renderQueue : 2000, depth});
    }
  }

  void AddLine(const LineRenderer& line) {
    if (line.PositionCount() < 2) return;
    const Material* m = line.SharedMaterial(0);
    lines.push_back({&line, m, line.WorldPositions(), m ? m->renderQueue : 3000});
  }
};

}  // namespace

void RenderView::Build(World& world, const Camera& camera) {
  camera_ = &camera;
  view_ = camera.ViewMatrix();
  projection_ = camera.ProjectionMatrix();
  clearColor_ = camera.backgroundColor;
  items_.clear();
  lines_.clear();
  particles_.clear();
  blobs_.clear();
  lighting_ = SceneLighting::Active(world);
  const Transform& t = camera.GetTransform();
  Walker walker{camera, t.Position(), t.Forward(), items_, lines_, particles_, blobs_};
  // The world is compared too, since two worlds can have equal version numbers.
  if (drawablesWorld_ != &world || drawablesVersion_ != world.StructureVersion()) FindDrawables(world);
  // Enabled state, scene loading and layer are tested on every build, so changing them needs no
  // new search.
  for (const Drawable& d : drawables_) {
    // Running: enabled, on an object active in a loaded scene.
    if (!d.component->IsActiveAndEnabled() || !d.scene->IsLoaded() || !camera.DrawsLayer(d.object->Layer())) continue;
    if (d.line)
      walker.AddLine(*d.line);
    else if (d.renderer)
      walker.AddRenderer(*d.renderer);
    else if (d.particles)
      d.particles->AppendParticles(particles_);
    else
      blobs_.push_back({d.object->GetTransform().Position(), d.blob->radius, d.blob->opacity});
  }
  // Sorting order outranks depth. Within one transparent queue and sorting order, depth 9 is drawn
  // before depth 4; opaque ties keep hierarchy order because the sort is stable.
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    const int sa = a.renderer->sortingOrder, sb = b.renderer->sortingOrder;
    if (sa != sb) return sa < sb;
    if (a.queue >= Material::kTransparentQueue) return a.depth > b.depth;
    return false;
  });
  std::stable_sort(lines_.begin(), lines_.end(), [](const LineItem& a, const LineItem& b) { return a.queue < b.queue; });
}

// Visits parents before their children, and includes scenes that are not loaded because Build
// checks that itself.
void RenderView::FindDrawables(World& world) {
  drawables_.clear();
  drawablesWorld_ = &world;
  drawablesVersion_ = world.StructureVersion();
  std::vector<const Object*> stack;
  for (size_t s = 0; s < world.SceneCount(); ++s) {
    const Scene& scene = *world.SceneAt(s);
    // Pushed in reverse so the first root is popped first.
    for (size_t i = scene.RootCount(); i-- > 0;) stack.push_back(scene.Root(i));
    while (!stack.empty()) {
      const Object& o = *stack.back();
      stack.pop_back();
      for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        Drawable d{&scene, &o, c};
        // The first match wins, so a component that is both a LineRenderer and a Renderer is
        // handled as a line.
        if (auto* line = dynamic_cast<LineRenderer*>(c))
          d.line = line;
        else if (auto* r = dynamic_cast<Renderer*>(c))
          d.renderer = r;
        else if (auto* source = dynamic_cast<const ParticleSource*>(c))
          d.particles = source;
        else if (auto* blob = dynamic_cast<BlobShadow*>(c))
          d.blob = blob;
        else
          continue;
        drawables_.push_back(d);
      }
      for (size_t i = o.ChildCount(); i-- > 0;) stack.push_back(o.Child(i));
    }
  }
}

}  // namespace engine
