#pragma once
#include <glm/glm.hpp>

namespace engine {

// Relative luminance of an sRGB colour (components 0..1), as readability guidelines define it.
float RelativeLuminance(const glm::vec3& srgb);
// The contrast ratio of two colours, from 1 (equal) to 21 (black on white); symmetric.
float ContrastRatio(const glm::vec3& a, const glm::vec3& b);

}  // namespace engine
