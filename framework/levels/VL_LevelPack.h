#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// A group of level templates in play order.
class VL_LevelPack : public engine::Asset {
 public:
  std::vector<engine::Template*> levels;  // unset entries load nothing

  int LevelCount() const { return static_cast<int>(levels.size()); }

  static void Reflect(engine::ClassBuilder<VL_LevelPack>& c);
};

}  // namespace Vorlund
