#pragma once
#include <glm/glm.hpp>
#include <string>
#include <variant>

#include "engine/core/Handle.h"
#include "engine/core/Reflectable.h"

namespace engine {

// An argument of a bound operation: stored in authored data or passed when a response list is
// invoked. Scene objects, components and assets travel as handles.
using Value = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4,
                           glm::ivec2, Handle<Reflectable>>;

}  // namespace engine
