#pragma once
#include <string>

namespace app {

// Reads the current framebuffer and writes it as a PNG (top row first). Returns false on failure.
bool WriteScreenshot(const std::string& file, int width, int height);

}  // namespace app
