#pragma once
#include <string>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// A label in its object's rectangle; the font is a path below the content folder. It is drawn
// over an outline so that it reads on any background: outlineWidth in rectangle units (0 for
// none), outlineColor, or with a clear outlineColor the shade that contrasts with the text's
// own colour (near black behind light text, white behind dark text). A line wider or taller than
// its rectangle is drawn smaller to fit it, unless shrinkToFit is off.
class Text : public Graphic {
 public:
  std::string text;
  std::string font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float outlineWidth = 2;
  glm::vec4 outlineColor{0};
  bool shrinkToFit = true;

  Text() { color = glm::vec4(0.196f, 0.196f, 0.196f, 1); }
  static void Reflect(ClassBuilder<Text>& c);

  const std::string& GetText() const { return text; }
  void SetText(const std::string& value) { text = value; }
  void SetFont(const std::string& path) { font = path; }
  // The outline's colour as drawn: outlineColor, or the contrasting shade when it is clear.
  glm::vec4 OutlineColorFor(const glm::vec4& textColor) const;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
