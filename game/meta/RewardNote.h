#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class GalleryItem;
struct Reward;

// An item as the player reads it: its display name, else its asset name.
std::string ItemTitle(const GalleryItem& item);

// What a reward gives, in a few words for a panel: "50 coins", "2 uses of Shield", a skin's name.
std::string RewardText(const Reward& reward);

// A small card over a panel that tells what was just collected and closes by itself.
class UIRewardNote : public engine::Component {
 public:
  engine::Handle<engine::Text> text;

  static void Reflect(engine::ClassBuilder<UIRewardNote>& c);

  // Shows "+ what the reward gives" for seconds (game time), then hides and calls closed.
  void Show(const Reward& reward, float seconds, std::function<void()> closed = {});
  void Hide();
};

}  // namespace game
