#include "game/hud/Tutorial.h"

#include "engine/core/Handle.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/turns/InputReadingObject.h"

namespace game {

void Tutorial::Reflect(engine::ClassBuilder<Tutorial>& c) {
  c.Field("delay", &Tutorial::delay)
      .Field("direction", &Tutorial::direction)
      .Field("requestTutorialShow", &Tutorial::requestTutorialShow)
      .Field("requestTutorialHide", &Tutorial::requestTutorialHide)
      .Field("inputReading", &Tutorial::inputReading)
      .Method("StartTutorial", &Tutorial::StartTutorial);
}

void Tutorial::Start() {
  state_ = State::Waiting;
  if (inputReading) inputReading->Disable();
  Invoke("StartTutorial", delay, [this] { StartTutorial(); });
}

void Tutorial::StartTutorial() {
  if (requestTutorialShow) requestTutorialShow->Raise();
  state_ = State::Teaching;
  if (!inputReading) return;
  // The reader outlives this level in the asset: once the tutorial is gone it reads as the default.
  engine::Handle<Tutorial> self(this);
  InputReadingObject* reading = inputReading;
  inputReading->value = [self, reading](Direction& d) {
    if (Tutorial* tutorial = self.Get()) return tutorial->ReadTaught(d);
    return reading->defaultValue ? reading->defaultValue(d) : false;
  };
}

bool Tutorial::ReadTaught(Direction& d) {
  // The default reader runs first, so a swipe the other way is still seen (and dropped).
  if (!inputReading->defaultValue || !inputReading->defaultValue(d)) return false;
  if (d != direction) {
    d = Direction::N;
    return false;
  }
  if (requestTutorialHide) requestTutorialHide->Raise();
  state_ = State::Done;
  inputReading->ResetDefaultValue();
  return true;
}

void Tutorial::OnDisable() {
  CancelInvoke("StartTutorial");
  if (requestTutorialHide) requestTutorialHide->Raise();
}

}  // namespace game
