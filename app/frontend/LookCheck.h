#pragma once
#include <vector>

#include "app/render/GlRenderer.h"

namespace engine {
class World;
}

namespace app {

// Checks the drawn frame (the current framebuffer of the given size) the way a player would see
// it, and prints what it measured: each army's colour on its soldiers' bodies, a shadow darker
// than the lit floor beside a soldier, and every interface text standing out from what is
// around it by a contrast of at least 4.5:1. True when all hold.
bool CheckLook(engine::World& world, int width, int height);

// Checks where the last frame put its interface texts: each inside the screen (a banner slid
// mostly off it aside), none over another, none under a later image that is not a screen-wide
// shade (what lies behind an open panel is not read). Prints each fault; true when there is none.
bool CheckLayout(const std::vector<GlRenderer::DrawnBox>& drawn, int width, int height);

}  // namespace app
