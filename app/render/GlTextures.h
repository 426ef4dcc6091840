#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>

#include "app/render/Gl.h"

namespace app {

// Pictures below the content folder, decoded once and kept as textures. A picture that cannot
// be read is reported once and drawn as plain colour.
class GlTextures {
 public:
  explicit GlTextures(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The texture of a picture path, or 0.
  GLuint Get(const std::string& path);

 private:
  std::filesystem::path contentDir_;
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace app
