/*
 * Splits a label's text into a prefix, a number and a suffix, then rewrites the number frame by
 * frame until it reaches a target. Parse reads the pattern once and has to do so before the first
 * Write replaces the label's text, so Awake, CountTo and Show all call it. CountTo sets the two
 * ends of the count and Update moves along it, while Show jumps to the end and marks the clock as
 * run out.
 */
#include "engine/ui/CountingText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace engine {

std::string FormatNumber(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 9);
  if (!std::isfinite(value)) value = 0;
  char digits[64];
  // The cap at 1e18 keeps the text to 19 whole digits, a point and 9 decimals, within the buffer.
  std::snprintf(digits, sizeof digits, "%.*f", decimals, std::min(std::fabs(value), 1e18));
  std::string text(digits);
  const size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ",");
  // A value that rounds to zero loses its sign: -0.4 with 0 decimals gives "0".
  const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
  return (negative ? "-" : "") + whole + fraction;
}

Text* CountingText::Label() const {
  if (Text* t = text.Get()) return t;
  return GetComponent<Text>();
}

void CountingText::Awake() { Parse(); }

void CountingText::Parse() {
  // The label as authored is the pattern: the words around its first number stay.
  Text* label = Label();
  if (!label || parsed_) return;
  parsed_ = true;
  const std::string& s = label->GetText();
  const size_t start = s.find_first_of("0123456789");
  if (start == std::string::npos) {
    prefix_ = s.empty() ? "" : s + " ";
    return;
  }
  size_t end = start;
  while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == ',' || s[end] == '.')) ++end;
  prefix_ = s.substr(0, start);
  suffix_ = s.substr(end);
  std::string digits;
  for (size_t i = start; i < end; ++i)
    if (s[i] != ',') digits += s[i];
  to_ = shown_ = std::strtod(digits.c_str(), nullptr);
}

void CountingText::OnEnable() {
  if (!countOnEnable) return;
  // Show overwrites to_, so the target is kept aside first; CountTo clears delay_, so the delay is
  // set last.
  const double target = to_;
  Show(0);
  CountTo(static_cast<float>(target));
  delay_ = delay;
}

void CountingText::CountTo(float value) {
  Parse();  // a component before this one may count before it woke
  from_ = shown_;
  to_ = value;
  elapsed_ = 0;
  delay_ = 0;
  if (duration <= 0 || from_ == to_) Show(value);
}

void CountingText::Show(float value) {
  Parse();
  from_ = to_ = value;
  elapsed_ = 1e9f;
  Write(value);
}

void CountingText::Update() {
  if (!Counting()) return;
  elapsed_ += GetWorld().GetTime().unscaledDeltaTime;
  const float t = std::clamp((elapsed_ - delay_) / std::max(duration, 1e-4f), 0.0f, 1.0f);
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  if (t >= 1) {
    Write(to_);
    return;
  }
  // On the way, each step shows once reached, never a value rounded on ahead of the count.
  const double value = from_ + (to_ - from_) * eased, step = std::pow(10.0, -std::clamp(decimals, 0, 9));
  // With no decimals, 3.7 shows as 3 when counting up and as 4 when counting down.
  Write(to_ >= from_ ? std::floor(value / step) * step : std::ceil(value / step) * step);
  // Write stored the rounded step; the exact value goes back so that a new CountTo starts from it.
  shown_ = value;
}

void CountingText::Write(double value) {
  shown_ = value;
  if (Text* label = Label()) label->SetText(prefix_ + FormatNumber(value, decimals) + suffix_);
}

}  // namespace engine
