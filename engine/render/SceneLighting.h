#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class ClassBuilder;

// The light of a place: one directional light, a sky-to-ground ambient, and the backdrop the
// world fades into at its edges (distance fog towards the backdrop, darkened at the screen's
// corners). The last one enabled is the world's (themes restyle it through their setters);
// without one the front end uses the defaults below.
class SceneLighting : public Component {
 public:
  glm::vec3 lightDirection{0.75f, -1.0f, -0.3f};  // the way the light travels
  glm::vec4 lightColor{1.0f, 0.96f, 0.88f, 1};
  float lightIntensity = 0.62f;
  glm::vec4 skyColor{0.80f, 0.86f, 0.94f, 1};     // ambient from above
  glm::vec4 groundColor{0.50f, 0.48f, 0.42f, 1};  // ambient from below
  float ambientIntensity = 0.6f;
  glm::vec4 backdropTop{0.56f, 0.68f, 0.80f, 1};
  glm::vec4 backdropBottom{0.30f, 0.38f, 0.30f, 1};
  float fogStart = 6;   // ground distance from the point the camera looks at
  float fogEnd = 16;
  float shadowStrength = 0.6f;  // share of the direct light a shadow takes away
  float vignette = 0.35f;       // darkening of the backdrop at the screen's corners

  static void Reflect(ClassBuilder<SceneLighting>& c);

  void SetLightColor(const glm::vec4& c) { lightColor = c; }
  void SetSkyColor(const glm::vec4& c) { skyColor = c; }
  void SetGroundColor(const glm::vec4& c) { groundColor = c; }
  void SetBackdropTop(const glm::vec4& c) { backdropTop = c; }
  void SetBackdropBottom(const glm::vec4& c) { backdropBottom = c; }
  void SetLightDirection(const glm::vec3& d) { lightDirection = d; }
  void SetLightIntensity(float v) { lightIntensity = v; }

  // What lights a face turned straight up in the open: the sky's ambient plus the light.
  glm::vec3 UpwardLight() const;
  // The light's travel direction, normalised (straight down for a zero vector).
  glm::vec3 Direction() const;

  // The world's lighting: the one enabled last, or null.
  static const SceneLighting* Active(World& world);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A soft dark disc on the ground under a piece, for renderers that draw no shadow map. The
// disc lies at the object's origin, pushed a little the way the light throws shadows.
class BlobShadow : public Component {
 public:
  float radius = 0.42f;
  float opacity = 0.5f;

  static void Reflect(ClassBuilder<BlobShadow>& c);
};

}  // namespace engine
