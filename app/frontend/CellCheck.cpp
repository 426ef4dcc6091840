/*
 * Checks a drawn frame by reading pixels back from the framebuffer. It first samples a coarse grid
 * to see that the picture is not blank, then projects each listed cell through the main camera and
 * compares the pixel there with the cell's lit material colour. The frame must still be in the
 * framebuffer, so the check belongs between drawing and the buffer swap.
 */
#include "app/frontend/CellCheck.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/render/Gl.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "game/board/Cell.h"
#include "game/board/Chessboard.h"

namespace app {
namespace {

// Searches the scenes in order, root by root; the first board found wins, and null means there is
// none.
game::Chessboard* FindBoard(engine::World& world) {
  for (size_t s = 0; s < world.SceneCount(); ++s) {
    engine::Scene* scene = world.SceneAt(s);
    for (size_t i = 0; i < scene->RootCount(); ++i)
      if (auto* board = scene->Root(i)->GetComponentInChildren<game::Chessboard>()) return board;
  }
  return nullptr;
}

glm::vec3 PixelAt(int x, int y) {
  unsigned char rgba[4] = {0, 0, 0, 0};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return glm::vec3(rgba[0], rgba[1], rgba[2]) / 255.0f;
}

}  // namespace

// Entries are appended to out, and those before a malformed one stay there when it returns false.
// An empty list is also a failure.
bool ParseCells(const std::string& list, std::vector<glm::ivec2>& out) {
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ';')) {
    int x = 0, y = 0;
    if (std::sscanf(item.c_str(), "%d,%d", &x, &y) != 2) return false;
    out.push_back({x, y});
  }
  return !out.empty();
}

bool CheckCells(engine::World& world, const std::vector<glm::ivec2>& cells, int width, int height) {
  bool ok = true;
  // Not blank: some pixels of a coarse grid differ from the first.
  const glm::vec3 first = PixelAt(0, 0);
  int differing = 0;
  // The + 1 keeps the step above zero on tiny pictures. At 540x960 the steps are 34 and 61, giving
  // 16 by 16 samples.
  for (int y = 0; y < height; y += height / 16 + 1)
    for (int x = 0; x < width; x += width / 16 + 1)
      if (glm::length(PixelAt(x, y) - first) > 0.05f) ++differing;
  std::printf("picture: %d of the sampled pixels differ from the corner\n", differing);
  // A blank picture fails the check but the cells are still looked at, so their lines get printed
  // too.
  if (differing < 8) ok = false;

  engine::Camera* camera = engine::Camera::Main(world);
  game::Chessboard* board = FindBoard(world);
  if (!camera || !board) {
    std::printf("no %s to look at\n", camera ? "board" : "camera");
    return false;
  }
  for (const glm::ivec2& coords : cells) {
    game::Cell* cell = board->GetCell(coords);
    engine::Renderer* renderer = cell ? cell->CellRenderer() : nullptr;
    const engine::Material* material = renderer ? renderer->SharedMaterial() : nullptr;
    if (!material) {
      std::printf("cell %d,%d: no cell with a material\n", coords.x, coords.y);
      ok = false;
      continue;
    }
    // The top of the cell, a little above its centre.
    const glm::vec3 screen = camera->WorldToScreenPoint(cell->Position() + glm::vec3(0, 0.02f, 0));
    const int px = static_cast<int>(std::lround(screen.x)), py = static_cast<int>(std::lround(screen.y));
    const glm::vec3 seen = PixelAt(px, py);
    // Lit from above: the sky's ambient plus the light on an upward face.
    const engine::SceneLighting* lighting = engine::SceneLighting::Active(world);
    // Without active lighting the bare material colour is expected.
    const glm::vec3 expected = glm::vec3(material->color) * (lighting ? lighting->UpwardLight() : glm::vec3(1));
    const float difference = glm::length(seen - expected);
    std::printf("cell %d,%d at pixel %d,%d: seen %.2f %.2f %.2f, material %.2f %.2f %.2f, difference %.3f\n", coords.x,
                coords.y, px, py, seen.r, seen.g, seen.b, expected.r, expected.g, expected.b, difference);
    // The distance spans all three channels: 0.06 off in each gives about 0.104 and passes, 0.07
    // in each gives about 0.121 and fails.
    if (difference > 0.12f) ok = false;
  }
  return ok;
}

}  // namespace app
