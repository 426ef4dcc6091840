#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

template <class T>
class ClassBuilder;
class Text;

// value with group separators and decimals digits after the point: 12345.6 -> "12,346" (0).
std::string FormatNumber(double value, int decimals);

// Makes the number in a label count up (or down) to its new value instead of jumping, easing out
// over duration seconds of real time (so it runs on paused screens too). The label's own text is
// the pattern: the first number in it is replaced, the words around it stay ("+20 coins").
// countOnEnable counts that number up from zero, after delay, each time the label shows.
class CountingText : public Component {
 public:
  Handle<Text> text;  // the Text on this object when unset
  float duration = 0.6f;
  float delay = 0;
  int decimals = 0;
  bool countOnEnable = false;

  static void Reflect(ClassBuilder<CountingText>& c);

  // Counts from what is shown now to value.
  void CountTo(float value);
  // Shows value at once.
  void Show(float value);
  double Shown() const { return shown_; }
  double Target() const { return to_; }
  bool Counting() const { return elapsed_ < delay_ + duration; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Text* Label() const;
  void Parse();
  void Write(double value);

  std::string prefix_, suffix_;  // around the number in the label's pattern
  bool parsed_ = false;
  double from_ = 0, to_ = 0, shown_ = 0;
  float elapsed_ = 1e9f, delay_ = 0;
};

}  // namespace engine
