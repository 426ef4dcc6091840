#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Text;
}
namespace Vorlund {
class VL_Currency;
class VL_CurrencyTransactionEvent;
}  // namespace Vorlund

namespace game {

class EnergyManager;

// Shows the player's energy ("Energy 4/5") and the wait for the next unit while it refills; a
// swipe refused for want of energy shows "No energy left" for a few seconds, so a refused move
// never looks like a game that stopped answering.
class EnergyLabel : public engine::Component {
 public:
  Vorlund::VL_Currency* energy = nullptr;
  Vorlund::VL_CurrencyTransactionEvent* onInsufficientEvent = nullptr;
  engine::Handle<engine::Text> label;
  int maxEnergy = 5;
  float refusedSeconds = 3;  // real seconds the refusal stays shown

  static void Reflect(engine::ClassBuilder<EnergyLabel>& c);

  // The label's text now: "Energy 4/5", then "  +1 in 12:34" while a unit is on its way.
  std::string Describe() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnRefused(const float&);

  engine::Handle<EnergyManager> manager_;
  double refusedUntil_ = -1;  // real time
  bool registered_ = false;
};

}  // namespace game
