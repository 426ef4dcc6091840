/*
 * Keeps track of which lighting a world uses and works out the light values derived from its
 * fields. Each SceneLighting adds itself to a per-world list when enabled and leaves it when
 * disabled, and Active reads the end of that list. Whoever holds the result should ask again after
 * lightings change, as RenderView::Build does on each build.
 */
#include "engine/render/SceneLighting.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {
namespace {
// The enabled lightings of a world, in the order they were enabled.
class Lightings : public System {
 public:
  using System::System;
  // Plain pointers, not owned; OnDisable has to take each one out before its component goes away.
  std::vector<SceneLighting*> list;
};
}  // namespace

void SceneLighting::Reflect(ClassBuilder<SceneLighting>& c) {
  c.Field("lightDirection", &SceneLighting::lightDirection)
      .Field("lightColor", &SceneLighting::lightColor)
      .Field("lightIntensity", &SceneLighting::lightIntensity)
      .Field("skyColor", &SceneLighting::skyColor)
      .Field("groundColor", &SceneLighting::groundColor)
      .Field("ambientIntensity", &SceneLighting::ambientIntensity)
      .Field("backdropTop", &SceneLighting::backdropTop)
      .Field("backdropBottom", &SceneLighting::backdropBottom)
      .Field("fogStart", &SceneLighting::fogStart)
      .Field("fogEnd", &SceneLighting::fogEnd)
      .Field("shadowStrength", &SceneLighting::shadowStrength)
      .Field("vignette", &SceneLighting::vignette)
      .Method("SetLightColor", &SceneLighting::SetLightColor)
      .Method("SetSkyColor", &SceneLighting::SetSkyColor)
      .Method("SetGroundColor", &SceneLighting::SetGroundColor)
      .Method("SetBackdropTop", &SceneLighting::SetBackdropTop)
      .Method("SetBackdropBottom", &SceneLighting::SetBackdropBottom)
      .Method("SetLightDirection", &SceneLighting::SetLightDirection)
      .Method("SetLightIntensity", &SceneLighting::SetLightIntensity);
}

glm::vec3 SceneLighting::Direction() const {
  const float length = glm::length(lightDirection);
  // The threshold avoids dividing by a length near zero, which would spread NaN or huge values
  // into the shading.
  return length > 1e-6f ? lightDirection / length : glm::vec3(0, -1, 0);
}

glm::vec3 SceneLighting::UpwardLight() const {
  // With the default fields Direction().y is about -0.78, so red is 0.80 * 0.6 + 1.0 * 0.62 *
  // 0.78, about 0.96. A light travelling upwards is clamped to 0 and leaves the ambient alone.
  return glm::vec3(skyColor) * ambientIntensity + glm::vec3(lightColor) * lightIntensity * std::max(-Direction().y, 0.0f);
}

void SceneLighting::OnEnable() { GetWorld().Get<Lightings>().list.push_back(this); }
// Erasing keeps the order of the rest, so when the last one is disabled the one enabled before it
// takes over again.
void SceneLighting::OnDisable() { std::erase(GetWorld().Get<Lightings>().list, this); }

const SceneLighting* SceneLighting::Active(World& world) {
  auto& list = world.Get<Lightings>().list;
  return list.empty() ? nullptr : list.back();
}

void BlobShadow::Reflect(ClassBuilder<BlobShadow>& c) {
  c.Field("radius", &BlobShadow::radius).Field("opacity", &BlobShadow::opacity);
}

}  // namespace engine
