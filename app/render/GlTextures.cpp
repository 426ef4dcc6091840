/*
 * Loads PNG pictures into mipmapped textures on first request and answers later ones from a map
 * keyed by path, failures included. Loading and destruction both call GL, so the owning context
 * must be current for each.
 */
#include "app/render/GlTextures.h"

#include <cstdio>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace app {

GlTextures::~GlTextures() {
  for (auto& [path, id] : textures_)
    if (id) glDeleteTextures(1, &id);
}

GLuint GlTextures::Get(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  GLuint id = 0;
  int w = 0, h = 0, channels = 0;
  const std::string file = (contentDir_ / path).string();
  // Pictures past these caps are refused before they are decoded: an interface picture is small.
  constexpr std::uintmax_t kMaxPictureBytes = 16u << 20;
  // At this limit a picture of 4096 by 4096 pixels takes 64 MiB once decoded, however small its
  // file.
  constexpr int kMaxPictureSide = 4096;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  const bool fits = !ec && size <= kMaxPictureBytes && stbi_info(file.c_str(), &w, &h, &channels) &&
                    w <= kMaxPictureSide && h <= kMaxPictureSide;
  if (fits && path.find("..") == std::string::npos) {
    // The final 4 forces four channels whatever the file holds, matching the GL_RGBA upload below.
    if (unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
      glGenTextures(1, &id);
      // The new texture stays bound on the active unit, whereas a cached hit leaves the binding
      // alone.
      glBindTexture(GL_TEXTURE_2D, id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      stbi_image_free(pixels);
    }
  }
  if (!id) std::fprintf(stderr, "picture %s could not be read\n", file.c_str());
  textures_[path] = id;
  return id;
}

}  // namespace app
