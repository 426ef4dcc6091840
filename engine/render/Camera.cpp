/*
 * Keeps a list of enabled cameras per world and converts between world space and screen pixels.
 * Enabling and disabling edit the list, from which Main and AllCameras choose. The view and
 * projection matrices are computed on each call from the object's transform and the camera's
 * fields, and both screen conversions use their product, one of them inverted, so they mirror each
 * other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {
namespace {
// The enabled cameras of a world, in the order they were enabled.
class Cameras : public System {
 public:
  using System::System;
  std::vector<Camera*> list;
};
}  // namespace

void Camera::Reflect(ClassBuilder<Camera>& c) {
  c.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("drawOverInterface", &Camera::drawOverInterface);
}

// A camera enabled again goes to the end of the list, which can change the one Main falls back to.
void Camera::OnEnable() { GetWorld().Get<Cameras>().list.push_back(this); }
void Camera::OnDisable() { std::erase(GetWorld().Get<Cameras>().list, this); }

// Among several tagged cameras the one enabled first wins, whatever their depth; null means that
// no camera is enabled.
Camera* Camera::Main(World& world) {
  auto& list = world.Get<Cameras>().list;
  for (Camera* c : list)
    if (c->GetObject().Tag() == "MainCamera") return c;
  return list.empty() ? nullptr : list.front();
}

std::vector<Camera*> Camera::AllCameras(World& world) {
  // Sorts a copy, since Main needs the list itself in enabling order.
  std::vector<Camera*> out = world.Get<Cameras>().list;
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

float Camera::Aspect() const {
  if (drawOverInterface && pixelRect.z > 0 && pixelRect.w > 0) return pixelRect.z / pixelRect.w;
  const glm::vec2 size = GetObject().GetWorld().GetInput().ScreenSize();
  // A screen of no height gives 1 instead of a division by zero.
  return size.y > 0 ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetObject().GetTransform();
  const glm::vec3 eye = t.Position();
  // The engine looks along +Z; glm's lookAt builds a right-handed view looking along -Z, so the
  // X axis is mirrored to keep +X to the right on screen.
  const glm::mat4 look = glm::lookAt(eye, eye + t.Forward(), t.Up());
  return glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)) * look;
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  // With orthographicSize 5 and aspect 2 the view is 20 units wide and 10 high.
  if (orthographic)
    return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                      nearClip, farClip);
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec2 size = GetObject().GetWorld().GetInput().ScreenSize();
  // Maps pixels to -1..1: x = 600 on a screen 800 wide gives 0.75 * 2 - 1 = 0.5.
  const glm::vec2 ndc = glm::vec2(screen.x / size.x, screen.y / size.y) * 2.0f - 1.0f;
  const glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  // Takes the same screen point at two clip depths back to world space. The ray starts at the
  // first of them, not at the eye, so distances along it count from there.
  glm::vec4 a = inv * glm::vec4(ndc, -1, 1);
  glm::vec4 b = inv * glm::vec4(ndc, 1, 1);
  a /= a.w;
  b /= b.w;
  Ray ray;
  ray.origin = glm::vec3(a);
  ray.direction = glm::normalize(glm::vec3(b - a));
  return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec2 size = GetObject().GetWorld().GetInput().ScreenSize();
  glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1);
  if (clip.w == 0) return glm::vec3(0);
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // The third component is clip.w: in perspective the distance along the view direction, negative
  // behind the camera; in orthographic it is 1 for every point.
  return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, clip.w};
}

}  // namespace engine
