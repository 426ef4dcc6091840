#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"

namespace engine {
template <class T>
class ClassBuilder;
class LineRenderer;
class Object;
}  // namespace engine

namespace game {

// A dotted preview of a throw's arc in the object's own space, under the physics gravity: the
// line shows the arc and a dot stands at each of its points, fading along it.
class Trajectory : public engine::Component {
 public:
  int resolution = 10;
  float speed = 10;
  float angle = 30;  // degrees above the ground
  bool isTrajectoryVisible = false;
  engine::Variable<float>* deltaTransparencyTrajectory = nullptr;
  engine::Variable<float>* maxTransparencyTrajectory = nullptr;  // the faintest a dot gets
  engine::Variable<float>* dotRadiusTrajectory = nullptr;
  engine::Template* dotPrefab = nullptr;

  static void Reflect(engine::ClassBuilder<Trajectory>& c);

  // The line is shown exactly while the trajectory is visible.
  void ShowTrajectory();
  void HideTrajectory();

  // Distance covered on ground initialHeight below the start; angle in radians.
  static float TrajectoryDistance(float speed, float angle, float gravity, float initialHeight);
  // speed along the world's forward axis tilted up by angle.
  glm::vec3 GetLaunchVelocity() const;

  engine::LineRenderer* Line() const { return lineRenderer.Get(); }
  const std::vector<engine::Handle<engine::Object>>& Dots() const { return dotsGO; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void DrawArc();

  engine::Handle<engine::LineRenderer> lineRenderer;
  std::vector<engine::Handle<engine::Object>> dotsGO;
};

}  // namespace game
