#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/board/Direction.h"

namespace engine {
class World;
}
namespace game {
class Chessboard;
class CoreLoopManager;
class PlayerArmy;
class Tutorial;
}  // namespace game

namespace app {

enum class LevelOutcome { Unfinished, Won, Lost };
const char* OutcomeName(LevelOutcome outcome);

// Plays one level of the shipped game as a player would, for the headless command, replays and
// tests: the game starts at its start-up scene on the chosen level, and each swipe goes through
// the touch input over the board once the player's army waits for it.
class LevelPlayer {
 public:
  // world: a freshly made world over the shipped content; nothing has been loaded yet.
  explicit LevelPlayer(engine::World& world);
  ~LevelPlayer();
  LevelPlayer(const LevelPlayer&) = delete;
  LevelPlayer& operator=(const LevelPlayer&) = delete;

  // Starts the game on level number `level` and runs until it waits for the first swipe.
  // continuing: the game already runs and is loading that level (a Next pressed), so the level
  // is waited for where it is.
  bool Start(int level, std::string& error, bool continuing = false);
  // One swipe; runs until the player's army waits again or the level is decided. A swipe after
  // the level was decided is refused.
  bool Swipe(game::Direction d, std::string& error);

  LevelOutcome Outcome() const { return outcome_; }
  int Stars() const;
  int Moves() const;
  // The board as text (game::BoardText).
  std::string Board() const;
  const std::string& LevelName() const { return levelName_; }
  // The running level's board and turn loop (null before Start).
  game::Chessboard* BoardComponent() const { return board_.Get(); }
  game::CoreLoopManager* Loop() const { return loop_.Get(); }
  // A tutorial level, which refuses swipes other than the one it teaches.
  bool InTutorial() const { return tutorial_.Get() != nullptr; }
  // The player's army waits for a swipe.
  bool Waiting() const { return WaitingForSwipe(); }

 private:
  bool WaitingForSwipe() const;
  bool Decided() const { return outcome_ != LevelOutcome::Unfinished; }
  bool TurnEnded() const { return Decided() || (WaitingForSwipe() && Moves() > movesBefore_); }

  engine::World& world_;
  // The level's own objects: a restart or a scene load can replace them while the player runs.
  engine::Handle<game::CoreLoopManager> loop_;
  engine::Handle<game::PlayerArmy> army_;
  engine::Handle<game::Chessboard> board_;
  engine::Handle<game::Tutorial> tutorial_;  // a tutorial level's, which holds swipes back until its hint shows
  std::string levelName_;
  LevelOutcome outcome_ = LevelOutcome::Unfinished;
  int movesBefore_ = 0;
};

// Plays a whole list of swipes; after, each entry of boards is the board after that swipe's turn.
struct LevelRun {
  LevelOutcome outcome = LevelOutcome::Unfinished;
  int stars = 0;
  int moves = 0;
  size_t unusedSwipes = 0;  // swipes left over once the level was decided
  std::string startBoard;
  std::vector<std::string> boards;
  std::string error;  // set when the level could not be played
};
// onStart: called once the level waits for its first swipe (a session answers pop-ups there).
LevelRun PlayLevel(engine::World& world, int level, const std::vector<game::Direction>& swipes,
                   bool continuing = false, const std::function<void()>& onStart = {});

}  // namespace app
