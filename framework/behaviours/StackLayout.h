#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class ClassBuilder;
class RectTransform;
}  // namespace engine

namespace Vorlund {

// Stacks centred rectangles from the top of this one down, in order, with spacing between
// them, and (with fitHeight) makes this rectangle just tall enough. An entry marked collapse
// takes no room while it is hidden, so hiding it closes the gap instead of leaving one; the
// others keep their room when hidden (a button that shows after a delay does not move the rest).
class StackLayout : public engine::Component {
 public:
  struct Entry {
    engine::Handle<engine::RectTransform> rect;
    bool collapse = false;

    template <class B>
    static void Reflect(B& b) {
      b.Field("rect", &Entry::rect).Field("collapse", &Entry::collapse);
    }
  };

  std::vector<Entry> entries;
  float spacing = 30;
  float paddingTop = 60;
  float paddingBottom = 60;
  bool fitHeight = true;

  static void Reflect(engine::ClassBuilder<StackLayout>& c);
  void Arrange();

 protected:
  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
};

}  // namespace Vorlund
