/*
 * Measures the contrast of two sRGB colours by the WCAG formulas and uses it to pick a readable
 * outline for a text.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/Contrast.h"

namespace engine {

float RelativeLuminance(const glm::vec3& srgb) {
  auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(srgb.r) + 0.7152f * linear(srgb.g) + 0.0722f * linear(srgb.b);
}

float ContrastRatio(const glm::vec3& a, const glm::vec3& b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 Text::OutlineColorFor(const glm::vec4& textColor) const {
  if (outlineColor.a > 0) return outlineColor;
  // Whichever of a dark and a light shade stands further from the text.
  const glm::vec3 dark(0.05f, 0.06f, 0.08f), light(1.0f);
  const glm::vec3 rgb(textColor);
  // The default text grey of 0.196 scores about 12.8 against white and 1.5 against the dark shade,
  // so it gets white; a tie goes to dark.
  const bool useDark = ContrastRatio(rgb, dark) >= ContrastRatio(rgb, light);
  return glm::vec4(useDark ? dark : light, textColor.a);
}

}  // namespace engine
