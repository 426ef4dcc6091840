/*
 * Checks the contrast ratio between colours against known values, then that a text picks a
 * readable outline for its ink unless an outline colour was set by hand.
 */
#include <gtest/gtest.h>

#include "engine/ui/Contrast.h"
#include "engine/ui/Text.h"

namespace text_contrast_test {

TEST(Contrast, RatiosMatchTheReadabilityScale) {
  // Black on white is (1 + 0.05) / (0 + 0.05) = 21, the top of the scale.
  EXPECT_NEAR(engine::ContrastRatio({0, 0, 0}, {1, 1, 1}), 21.0f, 1e-3f);
  EXPECT_NEAR(engine::ContrastRatio({1, 1, 1}, {0, 0, 0}), 21.0f, 1e-3f) << "either order";
  EXPECT_NEAR(engine::ContrastRatio({0.5f, 0.2f, 0.9f}, {0.5f, 0.2f, 0.9f}), 1.0f, 1e-5f);
  // Mid grey #777777 on white is the classic borderline pair, just below 4.5:1.
  const float grey = 0x77 / 255.0f;
  EXPECT_NEAR(engine::ContrastRatio({grey, grey, grey}, {1, 1, 1}), 4.48f, 0.01f);
  EXPECT_NEAR(engine::RelativeLuminance({0, 1, 0}), 0.7152f, 1e-4f) << "green weighs most";
}

TEST(Contrast, TextOutlinesContrastWithTheirText) {
  engine::Text text;
  for (glm::vec4 ink : {glm::vec4(1, 1, 1, 1), glm::vec4(1, 0.84f, 0.29f, 1), glm::vec4(0.1f, 0.1f, 0.2f, 1),
                        glm::vec4(0.2f, 0.4f, 1.0f, 0.5f)}) {
    // Only the alpha follows the ink; the ratio is taken on the colours alone, so the
    // half-transparent ink must reach 4.5 as well.
    const glm::vec4 outline = text.OutlineColorFor(ink);
    EXPECT_GE(engine::ContrastRatio(glm::vec3(ink), glm::vec3(outline)), 4.5f);
    EXPECT_FLOAT_EQ(outline.a, ink.a) << "fades with its text";
  }
  text.outlineColor = {1, 0, 0, 1};
  EXPECT_EQ(text.OutlineColorFor({1, 1, 1, 1}), glm::vec4(1, 0, 0, 1)) << "an authored colour stands";
}

}  // namespace text_contrast_test
