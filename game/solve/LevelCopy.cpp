/*
 * Make clones a level root into a separate world, finds the clone's loop, army and board, listens
 * for its win and lose events, and resumes the turn the source was waiting in. Swipe then feeds
 * one direction through the army's input reader and steps that world until the next wait or a
 * decided outcome. The world advances only inside Swipe, so between calls a copy holds still and
 * can itself be copied.
 */
#include "game/solve/LevelCopy.h"

#include "engine/core/FindInScenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/world/WorldCopy.h"
#include "framework/levels/VL_LevelManager.h"
#include "game/board/Chessboard.h"
#include "game/levels/BoardText.h"
#include "game/turns/CollectibleManager.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/InputReadingObject.h"
#include "game/turns/PlayerArmy.h"

namespace game {
namespace {

constexpr float kCopyFrame = 1.0f / 60.0f;  // the headless runner's frame
// 3600 frames of 1/60 s, which is 60 seconds of game time.
constexpr int kCopyTurnFrames = 60 * 60;    // one turn of every side, at most

void SetCopyError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The position in the turn order of the player's army that waits for a swipe.
bool WaitingArmyIndex(const CoreLoopManager& loop, size_t& index) {
  for (size_t i = 0; i < loop.turnOrder.size(); ++i)
    if (auto* army = dynamic_cast<PlayerArmy*>(loop.turnOrder[i].Get()); army && army->WaitingForMove()) {
      index = i;
      return true;
    }
  return false;
}

}  // namespace

uint64_t TextHash(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    // The cast keeps bytes above 127 from being sign-extended, which would change the upper bits
    // of the hash. An empty text returns the starting value.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

LevelCopy::~LevelCopy() {
  // Done while the world still exists, because the loop and its channels are reached through a
  // handle to an object in it.
  StopListening();
  world_.reset();
}

void LevelCopy::StopListening() {
  if (CoreLoopManager* loop = loop_.Get())
    for (engine::VoidEventChannel* channel : {loop->winEventRequest, loop->loseEventRequest})
      if (channel) channel->UnregisterAllOf(this);
}

std::unique_ptr<LevelCopy> LevelCopy::Of(const engine::Object& levelRoot, std::string* error) {
  return Make(levelRoot.GetWorld(), levelRoot, error);
}

std::unique_ptr<LevelCopy> LevelCopy::OfCurrentLevel(engine::World& world, std::string* error) {
  auto* manager = engine::FindInLoadedScenes<Vorlund::VL_LevelManager>(world);
  // A level still being loaded counts as none.
  engine::Object* level = manager && !manager->IsLoading() ? manager->currentLevel.Get() : nullptr;
  if (!level) {
    SetCopyError(error, "no level stands");
    return nullptr;
  }
  return Make(world, *level, error);
}

std::unique_ptr<LevelCopy> LevelCopy::Copy(std::string* error, std::unique_ptr<LevelCopy> spare) const {
  if (outcome_ != PlayOutcome::Unfinished) {
    SetCopyError(error, "the level is decided");
    return nullptr;
  }
  return Make(*world_, *root_, error, std::move(spare));
}

std::unique_ptr<LevelCopy> LevelCopy::Make(engine::World& source, const engine::Object& levelRoot, std::string* error,
                                           std::unique_ptr<LevelCopy> spare) {
  auto& root = const_cast<engine::Object&>(levelRoot);
  const CoreLoopManager* original = root.GetComponentInChildren<CoreLoopManager>();
  size_t turn = 0;
  if (!original || !original->Playing() || !WaitingArmyIndex(*original, turn)) {
    SetCopyError(error, "the level does not wait for a swipe");
    return nullptr;
  }
  std::unique_ptr<LevelCopy> copy(new LevelCopy());
  // A spare whose world is the source itself is not reused, since clearing it would destroy the
  // level about to be copied. The spare belongs to this call either way, so it is used up even
  // when the copy is refused.
  if (spare && spare->world_.get() != &source) {
    // The spare's callbacks point at the spare, which is destroyed when this call ends, so they
    // are removed before its world changes hands.
    spare->StopListening();
    copy->world_ = std::move(spare->world_);
    engine::ClearCopyWorld(*copy->world_, source);
  } else {
    copy->world_ = engine::MakeCopyWorld(source);
  }
  copy->root_ = engine::CopyRunningObject(*copy->world_, root);
  CoreLoopManager* loop = copy->root_->GetComponentInChildren<CoreLoopManager>();
  // The index found in the source picks the matching army in the clone; the source's own pointer
  // would lead back into the other world.
  PlayerArmy* army = loop && turn < loop->turnOrder.size() ? dynamic_cast<PlayerArmy*>(loop->turnOrder[turn].Get()) : nullptr;
  Chessboard* board = copy->root_->GetComponentInChildren<Chessboard>();
  if (!loop || !army || !board) {
    SetCopyError(error, "the copy has no turn loop, player army or board");
    return nullptr;
  }
  copy->loop_ = loop;
  copy->army_ = army;
  copy->board_ = board;
  copy->collectibles_ = copy->root_->GetComponentInChildren<CollectibleManager>();
  // The callbacks keep this raw pointer. It stays valid when the unique_ptr is moved, as the
  // object itself does not move, and StopListening removes them before it dies.
  LevelCopy* self = copy.get();
  if (loop->winEventRequest)
    loop->winEventRequest->RegisterNoPayload(self, &self->outcome_, [self] { self->outcome_ = PlayOutcome::Won; });
  if (loop->loseEventRequest)
    loop->loseEventRequest->RegisterNoPayload(self, &self->outcome_, [self] { self->outcome_ = PlayOutcome::Lost; });
  // Comes after the listeners are in place, so a win or loss raised from here on is recorded.
  loop->ResumeTurn(turn);
  return copy;
}

bool LevelCopy::Waiting() const {
  const CoreLoopManager* loop = loop_.Get();
  const PlayerArmy* army = army_.Get();
  // The outcome is tested as well as the army, so a decided level never counts as waiting.
  return outcome_ == PlayOutcome::Unfinished && loop && loop->Playing() && army && army->WaitingForMove();
}

int LevelCopy::Moves() const {
  const PlayerArmy* army = army_.Get();
  return army && army->playerMoves ? army->playerMoves->Value() : 0;
}

bool LevelCopy::Swipe(Direction d, std::string* error) {
  if (outcome_ != PlayOutcome::Unfinished) {
    SetCopyError(error, outcome_ == PlayOutcome::Won ? "the level is already won" : "the level is already lost");
    return false;
  }
  if (!Waiting()) {
    SetCopyError(error, "the level does not wait for a swipe");
    return false;
  }
  // The army reads this copy's swipes. A finger takes a frame to go down before the move is
  // read on the next; the copy keeps that frame, so its turns run on the same frames.
  if (InputReadingObject* reader = army_->inputReading)
    reader->value = [this](Direction& move) {
      // With nothing pending the direction is only a filler and the false result tells the reader
      // to ignore it. Clearing pending_ lets one swipe be read once.
      move = pending_.value_or(Direction::N);
      const bool given = pending_.has_value();
      pending_.reset();
      return given;
    };
  // The move counter is the evidence that the swipe was accepted: with 4 moves before, it must
  // read more than 4 afterwards.
  const int before = Moves();
  world_->Step(kCopyFrame);
  pending_ = d;
  world_->Step(kCopyFrame);
  // A swipe the army did not read in that frame is dropped, so it cannot be played later in the
  // turn.
  pending_.reset();
  // A level decided within these two frames passes even if the counter did not change.
  if (Moves() == before && outcome_ == PlayOutcome::Unfinished) {
    SetCopyError(error, "the swipe was not taken as a move");
    return false;
  }
  // RunUntil gets a limit so that a turn which never settles returns false instead of looping
  // forever.
  const bool ended = world_->RunUntil(
      [&] { return outcome_ != PlayOutcome::Unfinished || (Waiting() && Moves() > before); }, kCopyTurnFrames, kCopyFrame);
  if (!ended) SetCopyError(error, "the turn did not end within a minute of game time");
  return ended;
}

std::string LevelCopy::Board() const {
  const Chessboard* board = board_.Get();
  return board ? BoardText(*board, collectibles_.Get()) : std::string();
}

uint64_t LevelCopy::BoardHash() const { return TextHash(Board()); }

}  // namespace game
