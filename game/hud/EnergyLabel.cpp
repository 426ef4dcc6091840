/*
 * Composes the energy line of the HUD on each update and writes it to the label only when the text
 * has changed. Describe joins the amount, or the refusal notice, with the wait reported by the
 * energy manager. A refusal event only moves a deadline, which the next update then reads.
 */
#include "game/hud/EnergyLabel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/FindInScenes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "framework/economy/VL_Currency.h"
#include "framework/economy/VL_CurrencyTransactionEvent.h"
#include "game/economy/EnergyManager.h"

namespace game {

void EnergyLabel::Reflect(engine::ClassBuilder<EnergyLabel>& c) {
  c.Field("energy", &EnergyLabel::energy)
      .Field("onInsufficientEvent", &EnergyLabel::onInsufficientEvent)
      .Field("label", &EnergyLabel::label)
      .Field("maxEnergy", &EnergyLabel::maxEnergy)
      .Field("refusedSeconds", &EnergyLabel::refusedSeconds);
}

void EnergyLabel::OnEnable() {
  if (onInsufficientEvent && !registered_) {
    onInsufficientEvent->Register<&EnergyLabel::OnRefused>(this);
    registered_ = true;
  }
  Update();
}

void EnergyLabel::OnDisable() {
  if (registered_) onInsufficientEvent->Unregister<&EnergyLabel::OnRefused>(this);
  registered_ = false;
}

// Each refusal restarts the display time: with refusedSeconds 3, one at 20 s shows until 23 s, and
// another at 21 s extends that to 24 s.
void EnergyLabel::OnRefused(const float&) { refusedUntil_ = GetWorld().GetTime().unscaledTime + refusedSeconds; }

std::string EnergyLabel::Describe() const {
  if (!energy) return {};
  std::string text = GetWorld().GetTime().unscaledTime < refusedUntil_
                         ? "No energy left"
                         : "Energy " + std::to_string(energy->IntValue()) + "/" + std::to_string(maxEnergy);
  const EnergyManager* manager = manager_.Get();
  if (const auto left = manager ? manager->SecondsToNextUnit() : std::nullopt) {
    // Rounded up, so that 0:00 does not show while a fraction of a second is left: 59.2 gives
    // 1:00, and 754 gives 12:34.
    const long seconds = std::lround(std::ceil(*left));
    char wait[32];
    std::snprintf(wait, sizeof wait, "  +1 in %ld:%02ld", seconds / 60, seconds % 60);
    text += wait;
  } else if (manager && energy->IntValue() < maxEnergy) {
    text += "  waiting for network time";
  }
  return text;
}

void EnergyLabel::Update() {
  // Searched again whenever the handle is empty, so a manager that loads after this label is still
  // found.
  if (!manager_) manager_ = engine::FindInLoadedScenes<EnergyManager>(GetWorld());
  if (engine::Text* text = label.Get()) {
    std::string now = Describe();
    if (text->text != now) text->SetText(now);
  }
}

}  // namespace game
