#pragma once
#include <glm/glm.hpp>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Handle.h"
#include "engine/core/Reflectable.h"

namespace engine {

// An argument of a bound operation: stored in authored data or passed when a response list is
// invoked. Scene objects, components and assets travel as handles.
using Value = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4,
                           glm::ivec2, Handle<Reflectable>>;

// The Value a payload of type P travels as.
template <class P>
Value ToValue(const P& payload) {
  if constexpr (std::is_enum_v<P>)
    return static_cast<int>(payload);
  else if constexpr (std::is_pointer_v<P>)
    return Handle<Reflectable>(payload);
  else if constexpr (requires { payload.Get(); })
    return Handle<Reflectable>(payload.Get());
  else if constexpr (std::is_constructible_v<Value, P>)
    return Value(payload);
  else
    return Value();
}


}  // namespace engine
