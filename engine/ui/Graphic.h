#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class ClassBuilder;
class Material;
class RectTransform;

// Something an interface draws in its object's rectangle. raycastTarget makes it catch the
// pointer (and so block what lies under it).
class Graphic : public Component {
 public:
  glm::vec4 color{1};
  bool raycastTarget = true;
  Material* material = nullptr;  // null: the front end's interface look

  static void Reflect(ClassBuilder<Graphic>& c);

  void SetColor(const glm::vec4& c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
  // A multiplier set by a button's colour transition.
  const glm::vec4& Tint() const { return tint_; }
  void SetTint(const glm::vec4& t) { tint_ = t; }
  RectTransform* GetRectTransform() const;

 private:
  glm::vec4 tint_{1};
};

}  // namespace engine
