#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/Ease.h"

namespace engine {
class RectTransform;
}

namespace game {

class Faction;

// Whose turn it is, as two banners: at each turn change the side to move slides its banner to
// the middle and the other side's slides off past the screen's edge.
class TurnPanel : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> playerTurn;
  engine::Handle<engine::RectTransform> aiTurn;
  Faction* playerFaction = nullptr;
  Faction* aiFaction = nullptr;
  engine::Handle<engine::RectTransform> canvas;  // its width is the slide distance
  float switchDuration = 0.3f;                   // seconds of a slide
  engine::Ease ease = engine::Ease::OutCubic;
  engine::EventChannel<Faction*>* onChangeTurnEvent = nullptr;
  engine::VoidEventChannel* closeEvent = nullptr;
  engine::VoidEventChannel* reloadEvent = nullptr;
  engine::VoidEventChannel* forceCloseEvent = nullptr;
  bool isOpen = false;

  static void Reflect(engine::ClassBuilder<TurnPanel>& c);

  void OnTurnChange(Faction* const& faction);
  void SetPlayer();
  void SetAI();
  void Open();
  void Close();
  void ForceClose();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Width() const;
  void Place(engine::RectTransform* banner, float x, bool slide);
};

}  // namespace game
