/*
 * Steps named float shader properties towards their final values and writes them to the materials
 * below the object. StartTransition queues a run as an index into parameters plus a current value;
 * Update advances the queued runs and drops the finished ones.
 */
#include "framework/behaviours/ShaderAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Vorlund {

void ShaderAnimator::Reflect(engine::ClassBuilder<ShaderAnimator>& c) {
  c.Field("parameters", &ShaderAnimator::parameters).Method("StartTransition", &ShaderAnimator::StartTransition);
}

void ShaderAnimator::StartTransition(const std::string& param) {
  auto it = std::find_if(parameters.begin(), parameters.end(),
                         [&](const ShaderParamFloat& p) { return p.name == param; });
  if (it == parameters.end()) {
    GetWorld().GetLog().Error("ShaderAnimator '" + Name() + "': no parameter named '" + param + "'");
    return;
  }
  const size_t index = static_cast<size_t>(it - parameters.begin());
  // Restarting a parameter replaces its run, so two runs never write the same entry.
  std::erase_if(running_, [index](const Running& r) { return r.index == index; });
  running_.push_back({index, it->initialValue});
  Apply(it->name, it->initialValue);
}

bool ShaderAnimator::IsRunning(const std::string& param) const {
  return std::any_of(running_.begin(), running_.end(),
                     [&](const Running& r) { return r.index < parameters.size() && parameters[r.index].name == param; });
}

void ShaderAnimator::Update() {
  const float dt = GetWorld().GetTime().deltaTime;
  for (size_t i = 0; i < running_.size();) {
    Running& r = running_[i];
    // parameters is public and may have shrunk since the run began. Erasing moves the next run
    // into slot i, so i stays put.
    if (r.index >= parameters.size()) {
      running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const ShaderParamFloat& p = parameters[r.index];
    // The sign of speed is ignored; the direction comes from the distance left.
    const float step = dt * std::abs(p.speed);
    const float left = p.finalValue - r.value;
    // From 0 to 1 at speed 1 with 0.3 s frames, the values are 0.3, 0.6 and 0.9; then 0.1 is left,
    // less than a step, and 0 is written.
    if (std::abs(left) <= step) {
      Apply(p.name, p.initialValue);  // reached: parked for the next transition
      running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    r.value += left > 0 ? step : -step;
    Apply(p.name, r.value);
    ++i;
  }
}

void ShaderAnimator::Apply(const std::string& name, float value) {
  // Collected afresh for each write, so renderers added during a transition are included.
  std::vector<engine::Renderer*> renderers;
  GetObject().GetComponentsInChildren(renderers, true);
  for (engine::Renderer* renderer : renderers)
    for (engine::Material* m : renderer->GetMaterials())
      if (m) m->SetFloat(name, value);
}

}  // namespace Vorlund
