#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
namespace Vorlund {
class VL_Currency;
}

namespace game {

class UIShowReward;

// The dial on the win screen: an arrow swings over multiplier zones (largest in the middle) and
// the stop button shows the level's coins times the zone under the arrow. Stopping it and
// watching a rewarded video pays the coins multiplied, as a burst of drops, then moves on.
// With a reward view wired the payout is a Reward, collected at once and shown by the view,
// whose burst of value-0 drops carries the coins to the wallet.
class ScoreMultiplier : public engine::Component {
 public:
  struct Range {
    int multiplier = 1;
    float minAngle = 0;  // degrees from the middle, either side

    template <class B>
    static void Reflect(B& b) {
      b.Field("multiplier", &Range::multiplier).Field("minAngle", &Range::minAngle);
    }
  };

  Vorlund::VL_FloatReference baseScore;
  Vorlund::VL_FloatReference arrowSpeed{1.75f};  // half swings per second
  Vorlund::VL_FloatReference waitBeforeContinue{1.0f};
  Vorlund::VL_Currency* currency = nullptr;
  int baseFxAmount = 5;  // drops per unit of multiplier
  engine::Handle<engine::Button> stopButton;
  engine::Handle<engine::Text> stopLabel;  // the prize on the stop button
  engine::Handle<engine::RectTransform> arrow;
  engine::Handle<UIShowReward> showReward;
  float arrowMaxAngle = 108;
  std::vector<Range> ranges{{5, 0}, {4, 24}, {3, 52.25f}, {2, 79}};
  engine::VoidEventChannel* closeWinScreenEvent = nullptr;
  engine::VoidEventChannel* openUnlockMenuEvent = nullptr;
  engine::VoidEventChannel* ga_ResourceRewardEvent = nullptr;
  engine::Variable<std::string>* ga_ResourceRewardID = nullptr;
  std::string ga_itemId = "levelComplete";

  static void Reflect(engine::ClassBuilder<ScoreMultiplier>& c);

  // The zone under an arrow at angle degrees: the last range whose minAngle |angle| reaches.
  int MultiplierAt(float angle) const;
  int CurrentMultiplier() const { return MultiplierAt(angle_); }
  float Angle() const { return angle_; }
  bool Moving() const { return moving_; }
  int Multiplier() const { return multiplier_; }

  void StopArrow();
  void OnRVWatched(const std::string& placement);
  // Pays the level's coins, multiplied or not; bound for paying without the video.
  void SpawnFx(bool multiplied);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowPrize();

  float time_ = 0;  // unscaled seconds, kept between showings so the swing goes on
  float angle_ = 0;
  bool moving_ = false;
  int multiplier_ = 1;
  bool paid_ = false;
};

}  // namespace game
