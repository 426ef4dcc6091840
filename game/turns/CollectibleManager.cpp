/*
 * Maps cells to pickups through two parallel lists, searched in order by IndexOf. While enabled,
 * the manager listens to its channels, and each raised cell leads through CheckCell and At to the
 * pickup's Collect. Place and Remove edit the lists, and every change must touch both at the same
 * index or later pickups end up on the wrong cells.
 */
#include "game/turns/CollectibleManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/board/Chessboard.h"
#include "game/board/CollectiblePiece.h"
#include "game/board/PiecesData.h"

namespace game {

void CollectibleManager::Reflect(engine::ClassBuilder<CollectibleManager>& c) {
  c.Field("chessboard", &CollectibleManager::chessboard)
      .Field("piecesData", &CollectibleManager::piecesData)
      .Field("checkEvents", &CollectibleManager::checkEvents)
      .Field("pieces", &CollectibleManager::pieces)
      .Field("coords", &CollectibleManager::coords)
      .Method("CheckCell", &CollectibleManager::CheckCell)
      .Method("Place", &CollectibleManager::Place)
      .Method("Remove", &CollectibleManager::Remove);
}

void CollectibleManager::OnEnable() {
  // Lists that disagree in length (broken authored data) keep their common part.
  const size_t n = std::min(pieces.size(), coords.size());
  pieces.resize(n);
  coords.resize(n);
  // Backwards, so erasing does not disturb entries still to be checked. Pieces A, missing, C at
  // cells p, q, r become A, C at p, r.
  for (size_t i = n; i-- > 0;)
    if (!pieces[i]) {
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
      coords.erase(coords.begin() + static_cast<std::ptrdiff_t>(i));
    }
  for (auto* channel : checkEvents)
    if (channel) {
      channel->Register<&CollectibleManager::CheckCell>(this);
      // Remembers the channels actually subscribed to, because checkEvents is public and may
      // differ by the time OnDisable runs.
      registered_.push_back(channel);
    }
}

void CollectibleManager::OnDisable() {
  for (auto* channel : registered_) channel->Unregister<&CollectibleManager::CheckCell>(this);
  // Without this, the next enable would add the same channels again and the following disable
  // would unregister them twice.
  registered_.clear();
}

int CollectibleManager::IndexOf(glm::ivec2 at) const {
  // Both lists are public, so the shorter one bounds the search. If a cell is recorded twice, the
  // first entry wins.
  const size_t n = std::min(pieces.size(), coords.size());
  for (size_t i = 0; i < n; ++i)
    if (coords[i] == at) return static_cast<int>(i);
  return -1;
}

CollectiblePiece* CollectibleManager::At(glm::ivec2 at) const {
  const int i = IndexOf(at);
  // Null has two meanings here: no entry for the cell, or an entry whose pickup no longer exists.
  return i < 0 ? nullptr : pieces[static_cast<size_t>(i)].Get();
}

void CollectibleManager::CheckCell(const glm::ivec2& at) {
  if (CollectiblePiece* piece = At(at)) piece->Collect();
}

CollectiblePiece* CollectibleManager::Place(glm::ivec2 at, Direction facing, int index) {
  // The test looks at the entry and not at the pickup, so a cell counts as taken until its entry
  // is erased.
  if (IndexOf(at) >= 0) return nullptr;
  engine::World& world = GetWorld();
  const engine::Template* prefab = nullptr;
  // The negative test comes before the cast, which would turn -1 into a huge unsigned value.
  if (piecesData && index >= 0 && static_cast<size_t>(index) < piecesData->pieces.size())
    prefab = piecesData->pieces[static_cast<size_t>(index)];
  // Checked on the template before instantiating, so a wrong index leaves no stray object in the
  // world.
  if (!prefab || !prefab->Root() || !prefab->Root()->GetComponent<CollectiblePiece>()) {
    world.GetLog().Error("CollectibleManager '" + Name() + "': no collectible template at index " +
                         std::to_string(index));
    return nullptr;
  }
  const Chessboard* board = chessboard.Get();
  // Without a board one cell is one world unit on the plane y = 0, so cell (3, 2) lies at (3, 0,
  // 2).
  const glm::vec3 position =
      board ? board->GetPositionFromCoords(at) : glm::vec3(static_cast<float>(at.x), 0, static_cast<float>(at.y));
  engine::Object* made = world.Instantiate(*prefab, position, DirectionExtensions::Rotation(facing), &GetObject());
  auto* piece = made ? made->GetComponent<CollectiblePiece>() : nullptr;
  if (!piece) return nullptr;
  piece->SetFacing(facing);
  // Both lists grow only after every failing path has returned, which keeps them the same length.
  pieces.emplace_back(piece);
  coords.push_back(at);
  return piece;
}

void CollectibleManager::Remove(glm::ivec2 at) {
  const int i = IndexOf(at);
  if (i < 0) return;
  if (CollectiblePiece* piece = pieces[static_cast<size_t>(i)].Get()) {
    // The manager's own active state, not the pickup's, picks the way of destroying.
    if (GetObject().ActiveInHierarchy())
      GetWorld().Destroy(&piece->GetObject());
    else
      GetWorld().DestroyImmediate(&piece->GetObject());
  }
  // The entry goes even when its pickup was already gone, which frees the cell for Place.
  pieces.erase(pieces.begin() + i);
  coords.erase(coords.begin() + i);
}

}  // namespace game
