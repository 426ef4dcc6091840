#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "game/board/Direction.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

class Chessboard;
class CollectibleManager;
class CoreLoopManager;
class PlayerArmy;

enum class PlayOutcome { Unfinished, Won, Lost };

// A running level copied, in its current state, into a world of its own: a preview or a search
// plays swipes on it and the original never notices. A copy is made while the player's army
// waits for a swipe and plays on exactly as the original would (same turns, same board); what it
// leaves out is what lies outside the level: the scene's camera and interface, and the energy a
// swipe costs (a swipe on a copy is not paid for).
class LevelCopy {
 public:
  ~LevelCopy();
  LevelCopy(const LevelCopy&) = delete;
  LevelCopy& operator=(const LevelCopy&) = delete;

  // A copy of the level under levelRoot (a level template's instance, or a copy's root); null,
  // with error set, when its player's army does not wait for a swipe.
  static std::unique_ptr<LevelCopy> Of(const engine::Object& levelRoot, std::string* error = nullptr);
  // A copy of the level the level manager of world has standing.
  static std::unique_ptr<LevelCopy> OfCurrentLevel(engine::World& world, std::string* error = nullptr);
  // A copy of this copy, as it stands (it waits for a swipe). A copy done with may be handed in
  // as spare: its world is emptied and the copy made in it, which saves loading its assets.
  std::unique_ptr<LevelCopy> Copy(std::string* error = nullptr, std::unique_ptr<LevelCopy> spare = nullptr) const;

  // Plays one swipe up to the end of its turn: the next wait for a swipe, or the level decided.
  // False, with error set, when no swipe is waited for or the turn does not end.
  bool Swipe(Direction d, std::string* error = nullptr);

  PlayOutcome Outcome() const { return outcome_; }
  bool Waiting() const;
  int Moves() const;
  // The board as text (BoardText), and a 64-bit hash of that text.
  std::string Board() const;
  uint64_t BoardHash() const;

  engine::World& World() const { return *world_; }
  engine::Object& Root() const { return *root_; }
  Chessboard* BoardComponent() const { return board_.Get(); }
  CoreLoopManager* Loop() const { return loop_.Get(); }
  PlayerArmy* Army() const { return army_.Get(); }

 private:
  LevelCopy() = default;
  static std::unique_ptr<LevelCopy> Make(engine::World& source, const engine::Object& levelRoot, std::string* error,
                                         std::unique_ptr<LevelCopy> spare = nullptr);
  void StopListening();

  std::unique_ptr<engine::World> world_;
  engine::Object* root_ = nullptr;
  engine::Handle<CoreLoopManager> loop_;
  engine::Handle<PlayerArmy> army_;
  engine::Handle<Chessboard> board_;
  engine::Handle<CollectibleManager> collectibles_;
  std::optional<Direction> pending_;  // the swipe the army reads next
  PlayOutcome outcome_ = PlayOutcome::Unfinished;
};

// 64-bit FNV-1a of a text: positions are told apart by the hash of their board, not the text.
uint64_t TextHash(const std::string& text);

}  // namespace game
