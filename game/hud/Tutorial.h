#pragma once
#include "engine/core/Component.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/board/Direction.h"

namespace game {

class InputReadingObject;

// Teaches one swipe: the player cannot move at first; after delay the hint shows and only a
// swipe in direction is taken, which hides the hint and gives the player every direction back.
class Tutorial : public engine::Component {
 public:
  float delay = 0.8f;  // seconds of game time until the hint shows
  Direction direction = Direction::N;
  engine::VoidEventChannel* requestTutorialShow = nullptr;
  engine::VoidEventChannel* requestTutorialHide = nullptr;
  InputReadingObject* inputReading = nullptr;

  static void Reflect(engine::ClassBuilder<Tutorial>& c);

  void StartTutorial();
  // Input is held back: before the hint, or while it waits for the taught swipe.
  bool Blocking() const { return state_ != State::Done; }
  // The hint shows and the taught swipe is awaited.
  bool Teaching() const { return state_ == State::Teaching; }

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  enum class State { Waiting, Teaching, Done };
  bool ReadTaught(Direction& d);
  State state_ = State::Waiting;
};

}  // namespace game
