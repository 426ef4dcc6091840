#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace app {

// A look at the picture on screen, for tests of the renderer: the picture is not blank, and the
// centre of each listed board cell shows that cell's material colour (as lit from above).
// Prints one line per check; returns whether all passed. Reads the current framebuffer.
bool CheckCells(engine::World& world, const std::vector<glm::ivec2>& cells, int width, int height);
bool ParseCells(const std::string& list, std::vector<glm::ivec2>& out);

}  // namespace app
