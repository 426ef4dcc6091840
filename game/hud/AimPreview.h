#pragma once
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/board/Direction.h"
#include "game/hud/BoardMarks.h"
#include "game/solve/LevelCopy.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace game {

class PlayerArmy;

// What one swipe would do, found by playing it on a copy of the level: the player's phase of
// the turn as paths and lines (world points), and the turn's outcome.
struct SwipePreview {
  std::vector<std::vector<glm::vec3>> soldierPaths;  // each soldier that moves: the cells it passes
  std::vector<std::vector<glm::vec3>> bulletLines;   // each shot: muzzle, every turn, where it stops
  std::vector<glm::vec3> hits;                       // the pieces the shots hurt or destroy
  std::string board;                                 // the board once the whole turn has played
  PlayOutcome outcome = PlayOutcome::Unfinished;
};

// Plays d on a copy of the level under levelRoot (its player's army waiting for a swipe); false,
// with error set, when no copy can be made or the swipe cannot be played.
bool PreviewSwipe(const engine::Object& levelRoot, Direction d, SwipePreview& out, std::string* error = nullptr);

// While the finger is down and the drag points a way (past the swipe length), shows what that
// swipe would do: soldier paths, bullet lines with their turns, and marks on the pieces hit. A
// drag back to its start hides it (and the release plays nothing, as for any short swipe).
// Each way is played once per turn and kept.
class AimPreview : public engine::Component {
 public:
  engine::Handle<PlayerArmy> player;
  engine::Handle<engine::Object> level;  // the level's root
  engine::Material* pathMaterial = nullptr;
  engine::Material* bulletMaterial = nullptr;
  engine::Material* hitMaterial = nullptr;

  static void Reflect(engine::ClassBuilder<AimPreview>& c);

  // The way shown, if any.
  std::optional<Direction> Shown() const { return shown_; }
  // The preview of a way for the turn waited on now (played on first asking).
  const SwipePreview* For(Direction d);

 protected:
  void LateUpdate() override;

 private:
  void Show(std::optional<Direction> d);
  // The way the finger's drag points, if it is long enough to be a swipe.
  std::optional<Direction> DragDirection() const;

  BoardMarks marks_{"Preview"};
  std::array<std::optional<SwipePreview>, 4> cache_;
  int cachedMoves_ = -1;
  std::optional<Direction> shown_;
};

}  // namespace game
