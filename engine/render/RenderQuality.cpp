/*
 * Settles how much a front end spends per frame: a setting's text becomes an enum value, and Auto
 * is decided from the GL renderer's name.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

// The match is exact and case-sensitive, so "High" gives nothing.
std::optional<RenderQuality> ParseRenderQuality(std::string_view text) {
  if (text == "auto") return RenderQuality::Auto;
  if (text == "low") return RenderQuality::Low;
  if (text == "high") return RenderQuality::High;
  return std::nullopt;
}

bool IsSoftwareRenderer(std::string_view rendererName) {
  std::string name(rendererName);
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* marker : {"llvmpipe", "softpipe", "swiftshader", "software", "swrast"})
    if (name.find(marker) != std::string::npos) return true;
  return false;
}

RenderQuality ResolveRenderQuality(RenderQuality requested, std::string_view rendererName) {
  if (requested != RenderQuality::Auto) return requested;
  return IsSoftwareRenderer(rendererName) ? RenderQuality::Low : RenderQuality::High;
}

}  // namespace engine
