#pragma once
#include <functional>

#include "engine/content/Asset.h"
#include "game/board/Direction.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

// A reader of the player's move: true when a move was given, with d set to it; when it returns
// false, d is N.
using InputReading = std::function<bool(Direction& d)>;

// The reader the player's army waits on. The army installs its own swipe reader as the default;
// tutorials put a filtering reader in value, perk targeting disables it and resets it.
class InputReadingObject : public engine::Asset {
 public:
  InputReading value;
  InputReading defaultValue;

  static void Reflect(engine::ClassBuilder<InputReadingObject>& c);

  void ResetDefaultValue() { value = defaultValue; }
  // A reader that never gives a move.
  void Disable();
  // value when set; false (d = N) without one.
  bool Read(Direction& d) const;
};

}  // namespace game
