/*
 * Puts a replaceable reader function behind one fixed promise: Read gives N whenever there is no
 * move.
 */
#include "game/turns/InputReadingObject.h"

#include "engine/reflect/ClassBuilder.h"

namespace game {

void InputReadingObject::Reflect(engine::ClassBuilder<InputReadingObject>& c) {
  c.Method("ResetDefaultValue", &InputReadingObject::ResetDefaultValue).Method("Disable", &InputReadingObject::Disable);
}

void InputReadingObject::Disable() {
  // defaultValue is left alone, so ResetDefaultValue can bring the usual reader back.
  value = [](Direction& d) {
    d = Direction::N;
    return false;
  };
}

bool InputReadingObject::Read(Direction& d) const {
  d = Direction::N;
  if (!value) return false;
  if (value(d)) return true;
  // The reader may have written a direction before refusing, so N is set again.
  d = Direction::N;
  return false;
}

}  // namespace game
