/*
 * Reads the framebuffer's pixels back as RGBA and encodes them to a PNG file through
 * stb_image_write, whose implementation is compiled here.
 */
#include "app/frontend/Screenshot.h"

#include <vector>

#include "app/render/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace app {

bool WriteScreenshot(const std::string& file, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom row first; PNG wants the top row first.
  const int stride = width * 4;
  // This is a global stb switch and stays on for later writes.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(file.c_str(), width, height, 4, pixels.data(), stride) != 0;
}

}  // namespace app
