/*
 * Draws flat marks from a pool of stretched cubes. Bar and Dot each take one cube from Next, and
 * Arrow is built from three bars. Next hands out pool slots in order and counts them in used_, so
 * Begin must reset the count before a redraw and End must follow to hide the slots past it. Begin
 * followed directly by End clears the drawing.
 */
#include "game/hud/BoardMarks.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace game {

// A slot whose object is gone is refilled in place, so slot numbers stay in step with used_. The
// owner matters only when the holder is made; while that holder lives, later calls keep it.
engine::Object* BoardMarks::Next(engine::Object& owner, engine::Material* material) {
  engine::World& world = owner.GetWorld();
  if (!holder_) holder_ = world.CreateObject(holderName_, &owner);
  engine::Object& holder = *holder_;
  if (!mesh_) mesh_ = world.Assets().Load<engine::Mesh>("builtin/cube");
  engine::Object* mark = used_ < pool_.size() ? pool_[used_].Get() : nullptr;
  if (!mark) {
    mark = world.CreateObject("Mark", &holder);
    mark->AddComponent<engine::MeshFilter>()->SetMesh(mesh_);
    mark->AddComponent<engine::MeshRenderer>();
    if (used_ < pool_.size())
      pool_[used_] = mark;
    else
      pool_.emplace_back(mark);
  }
  ++used_;
  if (auto* renderer = mark->GetComponent<engine::MeshRenderer>(); renderer && renderer->SharedMaterial() != material)
    renderer->SetSharedMaterial(material);
  if (!mark->ActiveSelf()) mark->SetActive(true);
  return mark;
}

void BoardMarks::Bar(engine::Object& owner, glm::vec3 a, glm::vec3 b, float width, engine::Material* material) {
  b.y = a.y;
  const glm::vec3 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  // The negated test turns away a NaN length as well as a near-zero one, before a cube is taken.
  if (!(length > 1e-4f)) return;
  engine::Object* mark = Next(owner, material);
  engine::Transform& t = mark->GetTransform();
  // The cube's +Z runs along the bar.
  const float yaw = std::atan2(d.x, d.z);
  t.SetPositionAndRotation((a + b) * 0.5f + glm::vec3(0, lift, 0), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  // Half a width is added past each end so that joined bars overlap: length 1 and width 0.1 give
  // 1.1.
  t.SetLocalScale({width, 0.02f, length + width});
}

void BoardMarks::Dot(engine::Object& owner, glm::vec3 p, float size, engine::Material* material) {
  engine::Object* mark = Next(owner, material);
  engine::Transform& t = mark->GetTransform();
  t.SetPositionAndRotation(p + glm::vec3(0, lift, 0), glm::quat(1, 0, 0, 0));
  t.SetLocalScale({size, 0.03f, size});
}

void BoardMarks::Arrow(engine::Object& owner, glm::vec3 a, glm::vec3 b, float width, engine::Material* material) {
  b.y = a.y;
  const glm::vec3 d = b - a;
  const float length = glm::length(d);
  if (!(length > 1e-4f)) return;
  const glm::vec3 along = d / length;
  const glm::vec3 side(along.z, 0, -along.x);
  // Short arrows get a smaller head: length 0.4 gives 0.2, and from 0.6 up it stays 0.3.
  const float head = std::min(0.3f, length * 0.5f);
  // Stops half a width short because Bar adds that half back, so the shaft ends at b.
  Bar(owner, a, b - along * (width * 0.5f), width, material);
  Bar(owner, b, b - along * head + side * head * 0.7f, width, material);
  Bar(owner, b, b - along * head - side * head * 0.7f, width, material);
}

void BoardMarks::End() {
  for (size_t i = used_; i < pool_.size(); ++i)
    if (engine::Object* mark = pool_[i].Get(); mark && mark->ActiveSelf()) mark->SetActive(false);
}

}  // namespace game
