#pragma once
#include "engine/content/Asset.h"

namespace game {

// An item of the skin gallery. The gallery gives it its lock state, prices and looks; here it
// is the asset that ownership events name.
class GalleryItem : public engine::Asset {};

}  // namespace game
