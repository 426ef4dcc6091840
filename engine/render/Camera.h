#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class ClassBuilder;

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera: a perspective or orthographic view from its object, looking along +Z.
// The camera tagged "MainCamera" (or the first enabled one) is the world's main camera.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  glm::vec4 backgroundColor{0.2f, 0.25f, 0.3f, 1};
  int depth = 0;          // cameras draw in rising depth
  int cullingMask = -1;   // the object layers it draws, one bit per layer
  // A camera that films a model for the interface: drawn after the interface, into pixelRect
  // (x, y, width, height in screen pixels, origin at the bottom left), over what is there.
  bool drawOverInterface = false;
  glm::vec4 pixelRect{0};

  static void Reflect(ClassBuilder<Camera>& c);

  float Aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  // A ray from the camera through a screen point (pixels, origin at the bottom left).
  Ray ScreenPointToRay(glm::vec2 screen) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  static Camera* Main(World& world);
  // The enabled cameras in drawing order: by depth, then in the order they were enabled.
  static std::vector<Camera*> AllCameras(World& world);
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
