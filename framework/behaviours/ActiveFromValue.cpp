/*
 * Components that show objects or write text from referenced values. ActiveFromBool applies its
 * flag on enable and again in each LateUpdate, while ValueText writes on enable or when Apply is
 * called. ShowAfterDelay and ShowInTurn hide their targets on enable, then start a routine that
 * reveals them after waiting.
 */
#include "framework/behaviours/ActiveFromValue.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CountingText.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Vorlund {

void ActiveFromBool::Reflect(engine::ClassBuilder<ActiveFromBool>& c) {
  c.Field("value", &ActiveFromBool::value)
      .Field("invert", &ActiveFromBool::invert)
      .Field("targets", &ActiveFromBool::targets)
      .Method("Apply", &ActiveFromBool::Apply);
}

void ActiveFromBool::Apply() {
  // A true value with invert set gives false, so the targets are hidden.
  const bool shown = value.Value() != invert;
  // Comparing with ActiveSelf first means SetActive is called just on a change, though this runs
  // every frame.
  for (auto& target : targets)
    if (engine::Object* o = target.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void ShowAfterDelay::Reflect(engine::ClassBuilder<ShowAfterDelay>& c) {
  c.Field("delay", &ShowAfterDelay::delay)
      .Field("unscaledTime", &ShowAfterDelay::unscaledTime)
      .Field("target", &ShowAfterDelay::target);
}

void ShowAfterDelay::OnEnable() {
  engine::Object* o = target.Get();
  if (!o) return;
  o->SetActive(false);
  const float seconds = delay.Value();
  const bool real = unscaledTime;
  // The routine holds a handle and copies of the settings, so a target destroyed during the wait
  // is noticed, and a delay changed meanwhile has no effect on this run.
  engine::Handle<engine::Object> handle(o);
  StartRoutine(engine::FromLambda([handle, seconds, real]() -> engine::Routine {
    if (real)
      co_await engine::WaitRealSeconds(seconds);
    else
      co_await engine::WaitSeconds(seconds);
    if (handle) handle.Get()->SetActive(true);
  }));
}

void ShowInTurn::Reflect(engine::ClassBuilder<ShowInTurn>& c) {
  c.Field("entries", &ShowInTurn::entries)
      .Field("firstDelay", &ShowInTurn::firstDelay)
      .Field("interval", &ShowInTurn::interval)
      .Field("onShown", &ShowInTurn::onShown);
}

void ShowInTurn::OnEnable() {
  for (auto& entry : entries)
    if (engine::Object* o = entry.target.Get()) o->SetActive(false);
  StartRoutine(Reveal());
}

engine::Routine ShowInTurn::Reveal() {
  float wait = firstDelay;
  for (size_t i = 0; i < entries.size(); ++i) {
    // A false flag takes up no time. With the default timings and flags true, false, true, the
    // first target shows at 0.3 seconds and the third at 0.6. Each flag is read as its turn comes,
    // before the wait.
    if (!entries[i].value.Value()) continue;
    if (wait > 0) co_await engine::WaitRealSeconds(wait);
    wait = interval;
    // The entries may have changed while waiting; i is checked again.
    if (i >= entries.size()) co_return;
    if (engine::Object* o = entries[i].target.Get()) o->SetActive(true);
    onShown.Invoke();
  }
}

void ValueText::Reflect(engine::ClassBuilder<ValueText>& c) {
  c.Field("value", &ValueText::value).Field("format", &ValueText::format).Field("text", &ValueText::text).Field("counter", &ValueText::counter).Method(
      "Apply", &ValueText::Apply);
}

std::string ValueText::Format(const std::string& format, float value) {
  // llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3; NaN and infinity
  // become 0, as they have no whole number.
  const std::string number = std::to_string(static_cast<long long>(std::llround(std::isfinite(value) ? value : 0.0f)));
  std::string out;
  for (size_t i = 0; i < format.size();) {
    // Near the end compare looks at just the characters left, so a cut-off "{0" is copied as it
    // stands.
    if (format.compare(i, 3, "{0}") == 0) {
      out += number;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

void ValueText::Apply() {
  // A counter takes precedence over the text and skips Format, hence its own check for non-finite
  // values.
  if (engine::CountingText* c = counter.Get()) {
    c->Show(0);
    c->CountTo(std::isfinite(value.Value()) ? value.Value() : 0.0f);
    return;
  }
  engine::Text* label = text.Get();
  if (!label) label = GetObject().GetComponent<engine::Text>();
  if (label) label->SetText(Format(format, value.Value()));
}

}  // namespace Vorlund
