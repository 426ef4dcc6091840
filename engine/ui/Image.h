#pragma once
#include <string>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiStyle;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// A picture (a path below the content folder; the front end decodes it) tinted by its colour.
// A Filled image shows fillAmount of itself: from the fill origin along the fill method
// (Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial: the corner, edge or
// quarter the sweep starts from). With a style it is drawn in that style's shape (rounded,
// shadowed), its picture if any inside the shape.
class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  UiStyle* style = nullptr;

  static void Reflect(ClassBuilder<Image>& c);

  void SetSprite(const std::string& path) { sprite = path; }
  // Kept in 0..1.
  void SetFillAmount(float amount);
  float FillAmountValue() const { return fillAmount; }
  // What is shown: a button's picture swap, or the sprite.
  const std::string& ActiveSprite() const { return overrideSprite_.empty() ? sprite : overrideSprite_; }
  void SetOverrideSprite(const std::string& path) { overrideSprite_ = path; }

 private:
  std::string overrideSprite_;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Tiled", "Filled");
SQUAD_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
