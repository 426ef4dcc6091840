/*
 * Computes a throw's arc from speed, angle and the strength of gravity, and draws it as a line
 * with dots. Start looks up the line renderer, and ShowTrajectory and HideTrajectory only switch
 * that line on or off. Update reads the line's state each frame: when on, DrawArc rebuilds the
 * points and places the dots; when off, the dots are hidden. Dots are created on demand and reused
 * from frame to frame.
 */
#include "game/turns/Trajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void Trajectory::Reflect(engine::ClassBuilder<Trajectory>& c) {
  c.Field("resolution", &Trajectory::resolution)
      .Field("speed", &Trajectory::speed)
      .Field("angle", &Trajectory::angle)
      .Field("isTrajectoryVisible", &Trajectory::isTrajectoryVisible)
      .Field("deltaTransparencyTrajectory", &Trajectory::deltaTransparencyTrajectory)
      .Field("maxTransparencyTrajectory", &Trajectory::maxTransparencyTrajectory)
      .Field("dotRadiusTrajectory", &Trajectory::dotRadiusTrajectory)
      .Field("dotPrefab", &Trajectory::dotPrefab)
      .Method("ShowTrajectory", &Trajectory::ShowTrajectory)
      .Method("HideTrajectory", &Trajectory::HideTrajectory);
}

// Horizontal speed times flight time, the time being the positive root of the height equation.
// With v 10, theta 30 degrees, g 10 and h 0, up is 5 and the result is 0.866 * (5 + 5) = 8.66. A
// landing height the throw cannot reach would give a negative root, so it is clamped to 0.
float Trajectory::TrajectoryDistance(float v, float theta, float g, float h) {
  if (g <= 0) return 0;
  const float up = std::sin(theta) * v;
  return std::cos(theta) * v / g * (up + std::sqrt(std::max(0.0f, up * up + 2 * g * h)));
}

glm::vec3 Trajectory::GetLaunchVelocity() const {
  const float theta = glm::radians(angle);
  return speed * glm::vec3(0, std::sin(theta), std::cos(theta));
}

void Trajectory::Start() { lineRenderer = GetComponent<engine::LineRenderer>(); }

void Trajectory::ShowTrajectory() {
  // Showing has no effect on a trajectory whose isTrajectoryVisible is off: the line is then
  // disabled.
  if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(isTrajectoryVisible);
}

void Trajectory::HideTrajectory() {
  if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
}

void Trajectory::Update() {
  engine::LineRenderer* line = lineRenderer.Get();
  if (!line || !isTrajectoryVisible) return;
  if (line->Enabled()) {
    DrawArc();
  } else {
    for (auto& dot : dotsGO)
      if (engine::Object* o = dot.Get()) o->SetActive(false);
  }
}

void Trajectory::DrawArc() {
  engine::World& world = GetWorld();
  const float g = glm::length(world.Get<engine::PhysicsWorld>().Gravity());
  const float theta = glm::radians(angle);
  const float v = speed;
  const int n = std::max(resolution, 1);
  const float horizontal = v * std::cos(theta);
  // Both values are divisors below. On this return the line and dots keep their last state.
  if (g <= 0 || horizontal == 0) return;
  // The range on flat ground.
  const float range = std::cos(theta) * v / g * (std::sin(theta) * v + std::abs(std::sin(theta) * v));
  // One point more than there are steps, so both ends are included: resolution 10 gives 11 points.
  // A downward angle makes the range 0 and puts all points at the origin.
  std::vector<glm::vec3> points(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const float z = range * static_cast<float>(i) / static_cast<float>(n);
    // Height at distance z, with time replaced by z / horizontal. For speed 10, angle 30 and g 10,
    // the middle of the arc at z 4.33 is 2.5 - 1.25 = 1.25 high.
    points[static_cast<size_t>(i)] = {0, z * std::tan(theta) - g * z * z / (2 * horizontal * horizontal), z};
  }
  lineRenderer->useWorldSpace = false;
  lineRenderer->SetPositions(points);

  const float delta = deltaTransparencyTrajectory ? deltaTransparencyTrajectory->Value() : 0.0f;
  const float faintest = maxTransparencyTrajectory ? maxTransparencyTrajectory->Value() : 0.0f;
  const float radius = dotRadiusTrajectory ? dotRadiusTrajectory->Value() : 1.0f;
  engine::Object* parent = GetObject().Parent();
  const engine::Transform& own = GetTransform();
  // One delta too high, because the loop subtracts before use: the first dot gets exactly 1. With
  // delta 0.1 and faintest 0.3 the eighth dot reaches 0.3 and later ones stay there.
  float alpha = 1 + delta;
  for (size_t i = 0; i < points.size(); ++i) {
    alpha = std::max(alpha - delta, faintest);
    if (i >= dotsGO.size()) {
      if (!dotPrefab || !dotPrefab->Root()) return;
      dotsGO.emplace_back(world.Instantiate(*dotPrefab, parent));
    }
    engine::Object* dot = dotsGO[i].Get();
    if (!dot) continue;
    // The points are in this object's space, but the dots hang under its parent, so each is
    // converted to a world position.
    dot->GetTransform().SetPosition(own.TransformPoint(points[i]));
    dot->GetTransform().SetLocalScale(glm::vec3(radius));
    if (auto* renderer = dot->GetComponentInChildren<engine::Renderer>(true))
      if (engine::Material* material = renderer->GetMaterial()) material->color.a = alpha;
    dot->SetActive(true);
  }
}

}  // namespace game
