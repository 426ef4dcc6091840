#pragma once
#include <optional>
#include <string_view>

namespace engine {

// How much a renderer front end spends per frame. Low: blob shadows, no multisampling (for
// software rasterisers); High: a filtered shadow map and multisampling. Auto picks by device.
enum class RenderQuality { Auto, Low, High };

// "auto", "low" or "high"; nothing for another text.
std::optional<RenderQuality> ParseRenderQuality(std::string_view text);
// Whether a GL renderer name is a software rasteriser (llvmpipe, softpipe, SwiftShader…).
bool IsSoftwareRenderer(std::string_view rendererName);
// The quality in force: the requested one, or for Auto the one the device can afford.
RenderQuality ResolveRenderQuality(RenderQuality requested, std::string_view rendererName);

}  // namespace engine
