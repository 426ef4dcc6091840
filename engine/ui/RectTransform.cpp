/*
 * Works out where a rectangle sits in its parent's and tests screen points against the result. The
 * setters change the inputs and report it through Changed; Place then combines them with the
 * parent's rectangle and writes the pivot position into the Transform. written_ remembers that
 * position, so Sync can tell a move made elsewhere and add it to anchoredPosition_. The point
 * tests read what the last layout stored and return false before the first one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void RectTransform::Changed() const { GetWorld().InterfaceMoved(GetObject()); }

void RectTransform::Sync() const {
  if (!wrote_) return;
  const glm::vec2 local(GetTransform().LocalPosition());
  if (local == written_) return;
  // Someone moved the object (a tween, game code): that is a new anchored position.
  anchoredPosition_ += local - written_;
  written_ = local;
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  Sync();
  const glm::vec2 delta = position - anchoredPosition_;
  anchoredPosition_ = position;
  Changed();
  // Before the first Place there is no laid-out position to shift. Afterwards the object moves at
  // once, and written_ is read back so that Sync does not count this move a second time.
  if (wrote_) {
    Transform& t = GetTransform();
    const glm::vec3 local = t.LocalPosition();
    t.SetLocalPosition({glm::vec2(local) + delta, local.z});
    written_ = glm::vec2(t.LocalPosition());
  }
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  Changed();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  if (size == sizeDelta_) return;
  sizeDelta_ = size;
  Changed();
}

// With a parent 200 wide and anchors at 0.25 and 0.75, a size of 120 gives a sizeDelta of 20.
void RectTransform::SetSize(glm::vec2 size) { SetSizeDelta(size - parentSize_ * (anchorMax_ - anchorMin_)); }

UiRect RectTransform::Place(const UiRect& parent) {
  Sync();
  parentSize_ = parent.size;
  const glm::vec2 aMin = parent.min + parent.size * anchorMin_;
  const glm::vec2 aMax = parent.min + parent.size * anchorMax_;
  const glm::vec2 size = (aMax - aMin) + sizeDelta_;
  // A parent from -50 to 50 with anchors 0 and 1, sizeDelta -20 and a centred pivot gives size 80,
  // position 0 and a rectangle from -40 to 40.
  const glm::vec2 pos = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
  Transform& t = GetTransform();
  // Written only when it moves, so a layout that changes nothing leaves the local matrix kept.
  if (glm::vec2(t.LocalPosition()) != pos) t.SetLocalPosition({pos, t.LocalPosition().z});
  written_ = pos;
  wrote_ = true;
  return {-pivot_ * size, size};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 p) const {
  if (!laidOut_) return false;
  // Inside a convex quad: on the same side of all four edges.
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = corners_[i], b = corners_[(i + 1) % 4];
    const float c = Cross(b - a, p - a);
    // A point on the line of an edge takes no side there, so the other edges decide.
    if (c == 0) continue;
    if (sign == 0)
      sign = c;
    else if ((c > 0) != (sign > 0))
      return false;
  }
  return sign != 0;  // a rectangle without area holds no point
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
  if (!laidOut_) return false;
  if (!worldSpace_) {
    local = glm::vec2(glm::inverse(matrix_) * glm::vec4(screen, 0, 1));
    return true;
  }
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) return false;
  const Ray ray = camera->ScreenPointToRay(screen);
  const glm::vec3 origin(matrix_[3]);
  const glm::vec3 normal = glm::cross(glm::vec3(matrix_[0]), glm::vec3(matrix_[1]));
  const float denom = glm::dot(normal, ray.direction);
  if (std::abs(denom) < 1e-8f) return false;
  // The normal's length cancels out here, so it need not be normalised; a negative t puts the
  // plane behind the ray's start.
  const float t = glm::dot(origin - ray.origin, normal) / denom;
  if (t < 0) return false;
  local = glm::vec2(glm::inverse(matrix_) * glm::vec4(ray.GetPoint(t), 1));
  return true;
}

Canvas* RectTransform::GetCanvas() const {
  for (const Object* o = &GetObject(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
