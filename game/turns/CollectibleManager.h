#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "game/board/Direction.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

class Chessboard;
class CollectiblePiece;
class PiecesData;

// The pickups (keys) of a level, by the cell they lie on. Each cell-entered channel it hears
// collects what lies on the entered cell. pieces and coords are parallel: entry i lies at coords[i].
class CollectibleManager : public engine::Component {
 public:
  engine::Handle<Chessboard> chessboard;
  PiecesData* piecesData = nullptr;
  std::vector<engine::EventChannel<glm::ivec2>*> checkEvents;
  std::vector<engine::Handle<CollectiblePiece>> pieces;
  std::vector<glm::ivec2> coords;

  static void Reflect(engine::ClassBuilder<CollectibleManager>& c);

  // Collects the pickup recorded at coords, if any.
  void CheckCell(const glm::ivec2& at);
  // The pickup recorded at coords, or null.
  CollectiblePiece* At(glm::ivec2 at) const;

  // --- authoring ---
  // A copy of template index of piecesData at coords, facing facing, as a child of this
  // manager; nothing when coords already holds a pickup or the template is no CollectiblePiece.
  CollectiblePiece* Place(glm::ivec2 at, Direction facing, int index);
  void Remove(glm::ivec2 at);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int IndexOf(glm::ivec2 at) const;
  std::vector<engine::EventChannel<glm::ivec2>*> registered_;
};

}  // namespace game
