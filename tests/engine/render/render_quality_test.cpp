/*
 * Checks how a renderer name and a requested quality resolve to the quality used, and which
 * strings parse as a quality. Only a request of Auto depends on the name.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderQuality.h"

namespace render_quality_test {

using engine::RenderQuality;

TEST(RenderQuality, AutoIsLowOnSoftwareRasterisersAndHighElsewhere) {
  struct Case {
    const char* renderer;
    RenderQuality expected;
  };
  // The software names appear both alone and inside longer driver strings, so the match has to
  // find them anywhere in the text. An empty name counts as hardware and gives High.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", RenderQuality::Low},
      {"softpipe", RenderQuality::Low},
      {"Google SwiftShader", RenderQuality::Low},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", RenderQuality::Low},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RenderQuality::High},
      {"Adreno (TM) 640", RenderQuality::High},
      {"", RenderQuality::High},  // a browser that hides the name
  };
  for (const Case& c : cases) {
    // Puts the renderer string into the failure message.
    SCOPED_TRACE(c.renderer);
    EXPECT_EQ(engine::ResolveRenderQuality(RenderQuality::Auto, c.renderer), c.expected);
    // An asked-for quality stands whatever the device.
    EXPECT_EQ(engine::ResolveRenderQuality(RenderQuality::High, c.renderer), RenderQuality::High);
    EXPECT_EQ(engine::ResolveRenderQuality(RenderQuality::Low, c.renderer), RenderQuality::Low);
  }
}

TEST(RenderQuality, ParsesOnlyItsThreeNames) {
  EXPECT_EQ(engine::ParseRenderQuality("auto"), RenderQuality::Auto);
  EXPECT_EQ(engine::ParseRenderQuality("low"), RenderQuality::Low);
  EXPECT_EQ(engine::ParseRenderQuality("high"), RenderQuality::High);
  // Matching is exact: a capital letter or a trailing space is enough to be refused, and the
  // result is then empty.
  for (const char* bad : {"", "High", "medium", "low "}) EXPECT_FALSE(engine::ParseRenderQuality(bad)) << bad;
}

}  // namespace render_quality_test
