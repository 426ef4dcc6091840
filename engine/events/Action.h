#pragma once
#include <glm/glm.hpp>

#include "engine/content/Asset.h"

namespace engine {

// An action asset: something authored that can be run with a value (a drop spawner runs with a
// point). Derived assets say what running does.
template <class T>
class Action : public Asset {
 public:
  virtual void Do(const T& value) = 0;
};

using PointAction = Action<glm::vec3>;

}  // namespace engine
