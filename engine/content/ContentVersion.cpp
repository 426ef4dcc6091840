/*
 * Reduces a folder to 16 hex digits that depend on the relative path and bytes of its regular
 * files. A failed listing or a file that cannot be opened gives an empty text, not a partial hash.
 */
#include "engine/content/ContentVersion.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// 64-bit FNV-1a: small, stable across platforms, enough to tell content folders apart.
struct Fnv1a {
  uint64_t hash = 0xcbf29ce484222325ull;
  void Add(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      // Without the cast, a signed char above 127 would extend its sign into the upper bits and
      // change the hash between platforms.
      hash ^= static_cast<unsigned char>(data[i]);
      hash *= 0x100000001b3ull;
    }
  }
};

}  // namespace

std::string ContentVersion(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(folder));
  if (ec) return {};
  // The hash depends on order, and directory listings have none that is fixed.
  std::sort(files.begin(), files.end());

  Fnv1a fnv;
  std::vector<char> buffer(1 << 16);
  for (const auto& file : files) {
    const std::string name = file.generic_string();
    // The closing zero is hashed too, so name "ab" with content "c" differs from "a" with "bc".
    fnv.Add(name.c_str(), name.size() + 1);
    std::ifstream in(folder / file, std::ios::binary);
    if (!in) return {};
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      fnv.Add(buffer.data(), static_cast<size_t>(in.gcount()));
    fnv.Add("", 1);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv.hash));
  return text;
}

}  // namespace engine
