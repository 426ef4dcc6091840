#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

// The table of piece templates a level builder places by index.
class PiecesData : public engine::Asset {
 public:
  std::vector<engine::Template*> pieces;

  static void Reflect(engine::ClassBuilder<PiecesData>& c);
};

}  // namespace game
