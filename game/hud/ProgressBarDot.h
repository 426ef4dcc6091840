#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Image;
}

namespace game {

// One level on the progress bar: a small dot, or a large one carrying the level's own icon.
class ProgressBarDot : public engine::Component {
 public:
  std::string smallDotEmpty, smallDotCurrent, smallDotComplete;
  std::string largeDotEmpty, largeDotCurrent, largeDotComplete;
  engine::Handle<engine::Image> smallDotImage;
  engine::Handle<engine::Image> largeDotImage;
  engine::Handle<engine::Image> iconImage;

  static void Reflect(engine::ClassBuilder<ProgressBarDot>& c);

  const std::string& CustomIcon() const { return customIcon_; }
  void SetCustomIcon(std::string icon) { customIcon_ = std::move(icon); }

  void Set(const std::string& small, const std::string& large);
  void SetCompleted() { Set(smallDotComplete, largeDotComplete); }
  void SetCurrent() { Set(smallDotCurrent, largeDotCurrent); }
  void SetEmpty() { Set(smallDotEmpty, largeDotEmpty); }

 private:
  std::string customIcon_;  // none by default
};

}  // namespace game
