#include "framework/themes/VL_RemoteThemesSetter.h"

#include <algorithm>
#include <cstdint>

#include "framework/themes/VL_ThemeManager.h"

namespace Vorlund {
namespace {

// The byte length of the UTF-8 character starting with lead; stray bytes count as one.
size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The characters of a UTF-8 text, each as its own string; a cut-off last character is kept whole.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

uint32_t CodePoint(const std::string& c) {
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(c[i])); };
  switch (c.size()) {
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default: return c.empty() ? 0 : byte(0);
  }
}

// White space as text processing counts it: the ASCII controls and the Unicode space characters.
bool IsWhiteSpace(const std::string& c) {
  const uint32_t p = CodePoint(c);
  return p == ' ' || (p >= 0x09 && p <= 0x0D) || p == 0x85 || p == 0xA0 || p == 0x1680 ||
         (p >= 0x2000 && p <= 0x200A) || p == 0x2028 || p == 0x2029 || p == 0x202F || p == 0x205F || p == 0x3000;
}

}  // namespace

void VL_RemoteThemesSetter::SetThemeCodes(std::vector<ThemePair> codes) {
  for (ThemePair& pair : codes)
    if (!pair.code.empty()) pair.code = Characters(pair.code).front();
  themeCodes = std::move(codes);
}

void VL_RemoteThemesSetter::Awake() {
  if (!themeOrder.empty()) SetupThemeManager(themeOrder);
}

void VL_RemoteThemesSetter::SetupThemeManager(const std::string& remoteString) {
  if (!themeManager || remoteString.empty()) return;
  std::vector<std::string> characters = Characters(remoteString);
  std::erase_if(characters, IsWhiteSpace);
  if (characters.empty()) return;
  std::vector<VL_ThemeData*> order;
  for (const std::string& c : characters)
    for (const ThemePair& pair : themeCodes)
      if (pair.code == c) {
        order.push_back(pair.theme);
        break;
      }
  themeManager->themes = std::move(order);
}

}  // namespace Vorlund
