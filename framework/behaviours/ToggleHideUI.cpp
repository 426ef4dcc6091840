/*
 * Switches the target objects off and on while its own object stays active and has only its
 * graphics' alpha changed.
 */
#include "framework/behaviours/ToggleHideUI.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Graphic.h"

namespace Vorlund {

void ToggleHideUI::Reflect(engine::ClassBuilder<ToggleHideUI>& c) {
  c.Field("targets", &ToggleHideUI::targets)
      .Method("Toggle", &ToggleHideUI::Toggle)
      .Method("SetState", &ToggleHideUI::SetState);
}

void ToggleHideUI::SetState(bool hidden) {
  // A second hide would record alpha 0 as the value to restore.
  if (hidden == hidden_) return;
  hidden_ = hidden;
  for (auto& target : targets)
    if (target && target.Get() != &GetObject()) target->SetActive(!hidden);
  if (hidden) {
    for (engine::Graphic* g : GetObject().GetComponents<engine::Graphic>()) {
      // The alpha must be saved before SetAlpha clears it.
      faded_.push_back({engine::Handle<engine::Graphic>(g), g->color.a});
      g->SetAlpha(0);
    }
  } else {
    for (auto& f : faded_)
      if (f.graphic) f.graphic->SetAlpha(f.alpha);
    faded_.clear();
  }
}

}  // namespace Vorlund
