#pragma once
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/board/Direction.h"
#include "game/hud/BoardMarks.h"
#include "game/solve/Solver.h"

namespace engine {
class Material;
class Object;
class Text;
class World;
}  // namespace engine

namespace game {

class LevelCopy;
class PlayerArmy;

// What the hint says from a position.
struct Hint {
  enum class Kind { Swipe, NoWin, NotFound, NoPosition };
  Kind kind = Kind::NoPosition;
  Direction swipe = Direction::N;  // the next swipe of a shortest win, for Swipe
  int winLength = 0;               // swipes in that win
};

// A search from a level copy, as the hint runs it.
Hint HintFrom(const LevelCopy& position, const SolveOptions& options);
// The searching threads a hint uses here: up to four of the device's cores (one in the browser).
unsigned HintThreads();

// The hint button's answer: the next swipe of a shortest win from where the level stands,
// searched on a copy within a time limit (on a thread of its own where there are threads, with
// "Thinking..." shown meanwhile), or "No win from here" with a restart offered. It is paid for
// before it runs, through the offer's pay and video buttons, and shown until the next swipe.
class HintGiver : public engine::Component {
 public:
  engine::Handle<engine::Object> offer;        // the pay / video choice
  engine::Handle<engine::Object> answer;       // the answer's strip
  engine::Handle<engine::Text> answerText;
  engine::Handle<engine::Object> restartButton;
  engine::VoidEventChannel* restartRequest = nullptr;
  engine::Material* arrowMaterial = nullptr;
  int maxMoves = 12;
  float timeLimitSeconds = 5.0f;  // "Thinking..." shows while it runs

  static void Reflect(engine::ClassBuilder<HintGiver>& c);

  void OpenOffer();
  void CloseOffer();
  // Runs the search and shows its answer (after the price was paid).
  void Reveal();
  void Restart();

  bool Thinking() const { return pending_.valid(); }
  const std::optional<Hint>& Shown() const { return shown_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ShowAnswer(const Hint& hint);
  void Hide();
  PlayerArmy* Army() const;

  std::future<Hint> pending_;
  std::shared_ptr<LevelCopy> position_;  // kept while the search reads it
  std::optional<Hint> shown_;
  int shownAtMoves_ = -1;
  BoardMarks marks_{"Hint"};
};

}  // namespace game
