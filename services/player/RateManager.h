#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace services {

class AttributionDataEvent;

// Asks for a star rating at authored levels. A rating at or above the minimum opens the store's
// in-app review and reports "game_rated"; once rated, or once asked at the last listed level,
// the prompt never shows again. Skipping reports "skip_rating" and the prompt comes back at the
// next listed level.
class RateManager : public engine::Component {
 public:
  static constexpr const char* kLastLevelKey = "lastLevelWhereShowedRate";
  static constexpr const char* kShowedKey = "showedRate";

  engine::VoidEventChannel* ShowRatePopup = nullptr;
  engine::VoidEventChannel* HideRatePopUp = nullptr;
  engine::Variable<engine::Handle<engine::Object>>* ratePanel = nullptr;
  engine::Variable<int>* starsRate = nullptr;
  engine::Variable<int>* minRequiredStars = nullptr;
  engine::Variable<int>* currentLevel = nullptr;
  engine::ValueList<int>* levelsIndexWhereToShowRate = nullptr;  // ascending
  std::string starON;
  std::string starOFF;
  std::vector<engine::Handle<engine::Image>> starsImage;  // left to right
  engine::Handle<engine::Button> rateBT;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Object> ratepanelGO;
  AttributionDataEvent* afEvent = nullptr;
  // When set, a prompt decided on a win waits for this channel (the win screen closing), so it
  // never opens over the screen.
  engine::VoidEventChannel* showAfterEvent = nullptr;

  static void Reflect(engine::ClassBuilder<RateManager>& c);

  void CheckIfToShowRatePanel();
  void OnStarRateChange();
  void Rate();
  void SkipPressed();
  void Hide();
  void NativeRate();
  void RequestRatingAndroid();
  bool Pending() const { return pending_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ReviewFlow();
  void ShowPending();

  bool pending_ = false;
  engine::VoidEventChannel* registered_ = nullptr;
};

}  // namespace services
