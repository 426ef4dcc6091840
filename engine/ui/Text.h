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

// A label in its object's rectangle; the font is a path below the content folder.
class Text : public Graphic {
 public:
  std::string text;
  std::string font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;

  Text() { color = glm::vec4(0.196f, 0.196f, 0.196f, 1); }
  static void Reflect(ClassBuilder<Text>& c);

  const std::string& GetText() const { return text; }
  void SetText(const std::string& value) { text = value; }
  void SetFont(const std::string& path) { font = path; }
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
