#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ResponseList.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class CountingText;
}

namespace engine {
class Object;
class Text;
}

namespace Vorlund {

// Keeps the targets shown exactly while a flag (often a variable instancer a screen controller
// sets) reads true, or false when inverted. Read every frame, so any writer is followed.
class ActiveFromBool : public engine::Component {
 public:
  VL_BoolReference value;
  bool invert = false;
  std::vector<engine::Handle<engine::Object>> targets;

  static void Reflect(engine::ClassBuilder<ActiveFromBool>& c);
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

// Hides the target whenever this object is shown and shows it again after the delay (a button
// that waits before it can be pressed). Real time when unscaledTime, so it runs while paused.
class ShowAfterDelay : public engine::Component {
 public:
  VL_FloatReference delay;
  bool unscaledTime = true;
  engine::Handle<engine::Object> target;

  static void Reflect(engine::ClassBuilder<ShowAfterDelay>& c);

 protected:
  void OnEnable() override;
};

// Each time this object is shown, shows the targets whose flag reads true one after another
// (firstDelay, then interval apart, in real time so it runs while paused) and invokes onShown
// for each: stars that light one by one, each with its own sound. The others stay hidden.
class ShowInTurn : public engine::Component {
 public:
  struct Entry {
    VL_BoolReference value;
    engine::Handle<engine::Object> target;

    template <class B>
    static void Reflect(B& b) {
      b.Field("value", &Entry::value).Field("target", &Entry::target);
    }
  };

  std::vector<Entry> entries;
  float firstDelay = 0.3f;
  float interval = 0.3f;
  engine::ResponseList<> onShown;

  static void Reflect(engine::ClassBuilder<ShowInTurn>& c);

 protected:
  void OnEnable() override;

 private:
  engine::Routine Reveal();
};

// Writes a number into a text through a format ("+{0} coins"), whenever the object is shown,
// so a label always says the value it stands for rather than an authored copy of it. With a
// counter the number counts up from zero in it instead (the counter's label is the pattern).
class ValueText : public engine::Component {
 public:
  VL_FloatReference value;
  std::string format = "{0}";
  engine::Handle<engine::Text> text;  // found on the same object when not set
  engine::Handle<engine::CountingText> counter;

  static void Reflect(engine::ClassBuilder<ValueText>& c);
  void Apply();
  // The format with each "{0}" replaced by the value, rounded to a whole number.
  static std::string Format(const std::string& format, float value);

 protected:
  void OnEnable() override { Apply(); }
};

}  // namespace Vorlund
