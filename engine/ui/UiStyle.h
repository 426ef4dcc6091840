#pragma once
#include <glm/glm.hpp>

#include "engine/content/Asset.h"

namespace engine {

template <class T>
class ClassBuilder;

// How an interface image is shaped, shared by every panel and button that names it: a rounded
// rectangle (cornerRadius; a radius past half the shorter side makes a pill) over a soft drop
// shadow, with an optional edge inside the shape and a sheen (the top this much lighter, the
// bottom this much darker). Under a pressed button the face sinks pressDepth towards its shadow,
// which stays where it was. Lengths are in the canvas's units, so they scale with the screen.
//   {"type": "UiStyle", "cornerRadius": 28, "shadowOffset": [0, -10], "pressDepth": 8}
class UiStyle : public Asset {
 public:
  float cornerRadius = 24;
  glm::vec4 shadowColor{0, 0, 0, 0.35f};
  glm::vec2 shadowOffset{0, -8};
  float shadowSoftness = 16;  // how far the shadow fades out around its edge
  float borderWidth = 0;
  glm::vec4 borderColor{1, 1, 1, 0.3f};
  float sheen = 0.1f;
  float pressDepth = 0;

  static void Reflect(ClassBuilder<UiStyle>& c);
};

}  // namespace engine
