/*
 * Stateless helpers for logging, stored flags, object trees, transforms, vectors, rectangles,
 * layers, numbers and collider or canvas geometry. Whatever lasts is held by the world, object or
 * random source passed in. The setters with optional axes read the current value, pass it through
 * Replace and write the result back. The degree functions convert and leave the work to their
 * radian twins, and the random point and clamp functions for rectangles first resize through
 * Extend.
 */
#include "framework/utility/VL_Utility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Vorlund {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 57.29578f;

// Tests whether a component was given, not its value, so a given 0 does overwrite the axis.
glm::vec3 Replace(glm::vec3 v, VL_Utility::Opt x, VL_Utility::Opt y, VL_Utility::Opt z) {
  if (x) v.x = *x;
  if (y) v.y = *y;
  if (z) v.z = *z;
  return v;
}

}  // namespace

// --- log ------------------------------------------------------------------------------------

void VL_Utility::Log(engine::World& world, std::string_view message, const glm::vec4& /*color*/, LogType type) {
  engine::LogLevel level = engine::LogLevel::Info;
  switch (type) {
    case LogType::Assert:
      // Assert messages end here and never reach the world's log.
      return;
    case LogType::Error:
    case LogType::Exception:
      level = engine::LogLevel::Error;
      break;
    case LogType::Warning:
      level = engine::LogLevel::Warning;
      break;
    case LogType::Log:
      level = engine::LogLevel::Info;
      break;
  }
  std::string line = "[VL] ";
  line += message;
  world.GetLog().Write(level, line);
}

// --- stored booleans ------------------------------------------------------------------------

bool VL_Utility::GetStoredBool(engine::World& world, const std::string& key, bool defaultValue) {
  // Only a stored 1 reads as true; a 2 written by other code reads as false. The default goes
  // through the same 0 or 1 encoding.
  return world.Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void VL_Utility::SetStoredBool(engine::World& world, const std::string& key, bool value) {
  world.Store().SetInt(key, value ? 1 : 0);
}

// --- objects and transforms -----------------------------------------------------------------

engine::Object* VL_Utility::InstantiateTemplate(engine::World& world, const engine::Template* original,
                                                const glm::vec3& position, const glm::quat& rotation,
                                                engine::Object* parent) {
  if (!original) return nullptr;
  return world.Instantiate(*original, position, rotation, parent);
}

void VL_Utility::DestroySafe(engine::Object* object) {
  if (object) object->GetWorld().Destroy(object);
}

std::string VL_Utility::GetNameWithoutClone(std::string_view name) {
  // Cuts at the first marker and drops all that follows: "Crate(Clone)(Clone) 3" becomes "Crate".
  const size_t at = name.find("(Clone)");
  return std::string(at == std::string_view::npos ? name : name.substr(0, at));
}

std::string VL_Utility::GetNameWithoutClone(const engine::Object& object) { return GetNameWithoutClone(object.Name()); }

void VL_Utility::StripCloneFromName(engine::Object& object) { object.SetName(GetNameWithoutClone(object)); }

void VL_Utility::CopyPositionAndRotatationFrom(engine::Transform& t, const engine::Transform& source) {
  t.SetPositionAndRotation(source.Position(), source.Rotation());
}

void VL_Utility::CopyLocalPositionAndRotatationFrom(engine::Transform& t, const engine::Transform& source) {
  t.SetLocalPosition(source.LocalPosition());
  t.SetLocalRotation(source.LocalRotation());
}

engine::Transform& VL_Utility::SetPosition(engine::Transform& t, Opt x, Opt y, Opt z) {
  t.SetPosition(Replace(t.Position(), x, y, z));
  return t;
}

engine::Transform& VL_Utility::SetLocalPosition(engine::Transform& t, Opt x, Opt y, Opt z) {
  t.SetLocalPosition(Replace(t.LocalPosition(), x, y, z));
  return t;
}

engine::Transform& VL_Utility::SetLocalScale(engine::Transform& t, Opt x, Opt y, Opt z) {
  t.SetLocalScale(Replace(t.LocalScale(), x, y, z));
  return t;
}

engine::Transform& VL_Utility::SetEulerAngles(engine::Transform& t, Opt x, Opt y, Opt z) {
  t.SetEulerAngles(Replace(t.EulerAngles(), x, y, z));
  return t;
}

engine::Transform& VL_Utility::SetLocalEulerAngles(engine::Transform& t, Opt x, Opt y, Opt z) {
  t.SetLocalEulerAngles(Replace(t.LocalEulerAngles(), x, y, z));
  return t;
}

engine::Transform& VL_Utility::SetLossyScale(engine::Transform& t, Opt x, Opt y, Opt z) {
  // Must be read before the local scale is reset below, because axes that are not given keep their
  // present world scale.
  const glm::vec3 wanted = Replace(t.LossyScale(), x, y, z);
  // With a local scale of 1, the world scale read next is what the parents contribute. A wanted 6
  // under a parent scale of 2 then gives a local 3.
  t.SetLocalScale(glm::vec3(1));
  const glm::vec3 parentScale = t.LossyScale();
  glm::vec3 local(1);
  // A parent scaled to 0 on an axis cannot be compensated; that axis keeps the local scale 1.
  for (int i = 0; i < 3; ++i)
    if (parentScale[i] != 0) local[i] = wanted[i] / parentScale[i];
  t.SetLocalScale(local);
  return t;
}

// The pivot is in the parent's space, as it is combined with the local position. The x ratio moves
// the offset on all three axes, so the pivot stays put when the scale changes uniformly: going
// from 1 to 2 with pivot 10 and position 13 moves the target to 16.
void VL_Utility::ScaleAround(engine::Transform& target, const glm::vec3& pivot, const glm::vec3& newScale) {
  const float oldX = target.LocalScale().x;
  // From a scale of 0 there is no ratio to compute; the position then stays and only the scale
  // changes.
  if (oldX != 0) {
    const float ratio = newScale.x / oldX;
    target.SetLocalPosition(pivot + (target.LocalPosition() - pivot) * ratio);
  }
  target.SetLocalScale(newScale);
}

engine::Object& VL_Utility::DestroyAllChildren(engine::Object& object) {
  for (size_t i = 0; i < object.ChildCount(); ++i) object.GetWorld().Destroy(object.Child(i));
  return object;
}

engine::Object& VL_Utility::DisableAllChildren(engine::Object& object) {
  for (size_t i = 0; i < object.ChildCount(); ++i) object.Child(i)->SetActive(false);
  return object;
}

engine::Object* VL_Utility::FindParentWithTag(const engine::Object& object, std::string_view tag) {
  // Starts at the parent, so the object's own tag does not count, and the nearest match wins.
  for (engine::Object* p = object.Parent(); p; p = p->Parent())
    if (p->Tag() == tag) return p;
  return nullptr;
}

// Searches depth first: a matching child comes before the matches below it, and those before its
// next sibling. The parent itself is not tested, and a match does not stop the descent.
std::vector<engine::Object*> VL_Utility::FindObjectsWithTag(const engine::Object& parent, std::string_view tag) {
  std::vector<engine::Object*> found;
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    engine::Object* child = parent.Child(i);
    if (child->Tag() == tag) found.push_back(child);
    auto below = FindObjectsWithTag(*child, tag);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

void VL_Utility::AssignLayerToHierarchy(engine::Object& object, int layer) {
  object.SetLayer(layer);
  for (size_t i = 0; i < object.ChildCount(); ++i) AssignLayerToHierarchy(*object.Child(i), layer);
}

// --- vectors and colours --------------------------------------------------------------------

glm::vec2 VL_Utility::Change2(glm::vec2 v, Opt x, Opt y) {
  if (x) v.x = *x;
  if (y) v.y = *y;
  return v;
}

glm::vec3 VL_Utility::Change3(glm::vec3 v, Opt x, Opt y, Opt z) { return Replace(v, x, y, z); }

glm::vec4 VL_Utility::Change4(glm::vec4 v, Opt x, Opt y, Opt z, Opt w) {
  if (x) v.x = *x;
  if (y) v.y = *y;
  if (z) v.z = *z;
  if (w) v.w = *w;
  return v;
}

glm::vec4 VL_Utility::Change(glm::vec4 color, Opt r, Opt g, Opt b, Opt a) { return Change4(color, r, g, b, a); }

glm::vec4 VL_Utility::ChangeAlpha(glm::vec4 color, float a) {
  color.a = a;
  return color;
}

// Positive angles turn from +x towards +y: (1, 0) turned by pi / 2 becomes (0, 1), apart from
// rounding.
glm::vec2 VL_Utility::RotateRad(glm::vec2 v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec2 VL_Utility::RotateDeg(glm::vec2 v, float angle) { return RotateRad(v, angle * kDegToRad); }

glm::vec2 VL_Utility::CreateVector2AngleRad(float angle) { return {std::cos(angle), std::sin(angle)}; }

glm::vec2 VL_Utility::CreateVector2AngleDeg(float angle) { return CreateVector2AngleRad(angle * kDegToRad); }

// Taking y and x separately keeps the quadrant, with results from -pi to pi: (0, -1) gives -pi /
// 2, and (-1, 0) gives pi.
float VL_Utility::GetAngleRad(glm::vec2 v) { return std::atan2(v.y, v.x); }

float VL_Utility::GetAngleDeg(glm::vec2 v) { return GetAngleRad(v) * kRadToDeg; }

// The tolerance is compared with the squared distance, so 0.01 accepts points less than 0.1 apart.
// The test is strict: with a tolerance of 0 even identical vectors are not equal.
bool VL_Utility::V3Equal(const glm::vec3& a, const glm::vec3& b, float tolerancy) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < tolerancy;
}

glm::vec2 VL_Utility::ClampComponents(glm::vec2 v, glm::vec2 min, glm::vec2 max) { return glm::clamp(v, min, max); }

glm::vec3 VL_Utility::ClampComponents(glm::vec3 v, glm::vec3 min, glm::vec3 max) { return glm::clamp(v, min, max); }

// Limits each axis on its own to plus or minus its bound in degrees; bounds must not be negative,
// or the clamp's limits would cross. A 90-degree turn about x has x equal to w, so the ratio is 1
// and the angle 90. A bound of 60 turns that into tan(30 degrees), about 0.577, and dividing by
// the length then leaves a 60-degree turn.
glm::quat VL_Utility::ClampRotation(glm::quat q, const glm::vec3& bounds) {
  auto clampAxis = [&](float component, float bound) {
    // tan(angle / 2) of the axis' angle, from the rotation scaled to w = 1.
    float ratio = 0;
    // A w of 0 means a half turn. The infinite ratio makes atan give 90 degrees, hence an angle of
    // 180 to clamp, while a component of 0 keeps ratio 0 instead of becoming 0 / 0.
    if (q.w != 0)
      ratio = component / q.w;
    else if (component != 0)
      ratio = component > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    const float angle = std::clamp(2.0f * kRadToDeg * std::atan(ratio), -bound, bound);
    return std::tan(0.5f * angle * kDegToRad);
  };
  glm::quat r(1, clampAxis(q.x, bounds.x), clampAxis(q.y, bounds.y), clampAxis(q.z, bounds.z));
  const float length = glm::length(r);
  if (length < std::numeric_limits<float>::min()) return glm::quat(1, 0, 0, 0);
  // w was set to 1 above, so the result needs scaling back to unit length to be a rotation.
  return r / length;
}

// --- rectangles -----------------------------------------------------------------------------

VL_Rect VL_Utility::Extend(const VL_Rect& rect, float e) {
  // Grows both sides, keeping the centre: e = 1 turns a width of 10 into 12. A negative e shrinks.
  return {rect.x - e, rect.y - e, rect.width + 2 * e, rect.height + 2 * e};
}

glm::vec2 VL_Utility::RandomPosition(engine::Random& random, const VL_Rect& rect, float extendDistance) {
  const VL_Rect r = Extend(rect, extendDistance);
  const float x = random.Range(r.XMin(), r.XMax());
  const float y = random.Range(r.YMin(), r.YMax());
  return {x, y};
}

VL_Rect VL_Utility::RandomSubRect(engine::Random& random, const VL_Rect& rect, float width, float height) {
  // Capping the size keeps the upper limit of the draws from falling below the lower one. Asking
  // for width 20 in a rectangle of width 10 gives width 10, and x can only be XMin.
  const float w = std::min(width, rect.width);
  const float h = std::min(height, rect.height);
  const float x = random.Range(rect.XMin(), rect.XMax() - w);
  const float y = random.Range(rect.YMin(), rect.YMax() - h);
  return {x, y, w, h};
}

glm::vec2 VL_Utility::Clamp2(const VL_Rect& rect, glm::vec2 position, float extendDistance) {
  // A negative distance keeps the position inside an inset, but it must not exceed half the width
  // or height: -6 on a width of 10 leaves -2, and the clamp's minimum would pass its maximum.
  const VL_Rect r = Extend(rect, extendDistance);
  return glm::clamp(position, r.Min(), r.Max());
}

glm::vec3 VL_Utility::Clamp3(const VL_Rect& rect, glm::vec3 position, float extendDistance) {
  const glm::vec2 p = Clamp2(rect, glm::vec2(position), extendDistance);
  return {p.x, p.y, position.z};
}

bool VL_Utility::Contains(const VL_Rect& rect, glm::vec2 p, float e) {
  // Here a positive e shrinks the area, the reverse of Extend, and the edges are outside: for x
  // from 0 to 10 and e = 1, only values strictly between 1 and 9 pass.
  return p.x > rect.XMin() + e && p.x < rect.XMax() - e && p.y > rect.YMin() + e && p.y < rect.YMax() - e;
}

std::array<glm::vec2, 4> VL_Utility::GetCornerPoints(const VL_Rect& r) {
  // Goes round the outline from the minimum corner, x first, so neighbours in the array share an
  // edge.
  return {glm::vec2(r.XMin(), r.YMin()), glm::vec2(r.XMax(), r.YMin()), glm::vec2(r.XMax(), r.YMax()),
          glm::vec2(r.XMin(), r.YMax())};
}

// --- layers ---------------------------------------------------------------------------------

bool VL_Utility::ContainsLayer(int mask, int layer) {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers are
  // refused first.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}

int VL_Utility::LayerMaskToInt(int mask) {
  // The index of the highest layer in the mask; -1 for an empty mask.
  uint32_t bits = static_cast<uint32_t>(mask);
  int index = -1;
  // Counts the shifts until nothing is left: mask 10 has bits 1 and 3, takes four shifts and ends
  // at 3. The bits must be unsigned, since a negative int shifted right keeps its sign and would
  // never reach 0.
  while (bits) {
    bits >>= 1;
    ++index;
  }
  return index;
}

// --- numbers --------------------------------------------------------------------------------

float VL_Utility::SmootherStep(float t) { return t * t * t * (t * (6 * t - 15) + 10); }

// Solves the drag-free flight path for speed. Gravity is a positive magnitude, and a positive
// yOffset means the launch point lies above the landing point. Distance 10, offset 0, gravity 10
// and angle pi / 4 give a speed of 10. The angle must stay below pi / 2 and the sum under the last
// root above 0; otherwise there is no finite answer.
float VL_Utility::CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle) {
  // angle in radians above the horizontal
  return std::sqrt(gravity) * distance * std::sqrt(1 / std::cos(angle)) /
         std::sqrt(2 * distance * std::sin(angle) + 2 * yOffset * std::cos(angle));
}

glm::vec2 VL_Utility::CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                           float aspectRatio) {
  // An aspect ratio of 0 asks for the camera's own.
  const float aspect = aspectRatio == 0 ? camera.Aspect() : aspectRatio;
  // The field of view is the full vertical angle in degrees: 90 at distance 5 gives a height of
  // 10.
  const float height = 2 * distance * std::tan(camera.fieldOfView * 0.5f * kDegToRad);
  return {height * aspect, height};
}

glm::vec2 VL_Utility::RandomOnUnitCircle(engine::Random& random) {
  return CreateVector2AngleRad(random.Range(0.0f, 6.2831855f));
}

float VL_Utility::RandomSign(engine::Random& random) { return random.Value() < 0.5f ? -1.0f : 1.0f; }

bool VL_Utility::RandomBool(engine::Random& random) { return random.Value() < 0.5f; }

// Does not clamp: 15 mapped from 0..10 to 0..100 gives 150. from1 and to1 must differ, as their
// difference is the divisor.
float VL_Utility::Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool VL_Utility::RoughlyEqual(float a, float b, float threshold) { return std::fabs(a - b) < threshold; }

void VL_Utility::AppendNonAlloc(std::string& builder, int i) {
  static constexpr char kDigits[] = "0123456789";
  // The digit loop below writes nothing for 0, so it is handled here.
  if (i == 0) {
    builder.push_back('0');
    return;
  }
  // The magnitude in 64 bits, so the lowest int has one too.
  int64_t magnitude = i;
  if (magnitude < 0) {
    builder.push_back('-');
    magnitude = -magnitude;
  }
  char reversed[20];
  int n = 0;
  // Digits come out lowest first and are appended in reverse afterwards: for -305 the sign is
  // already written, the buffer gets 5, 0, 3 and the text ends in 305.
  while (magnitude > 0) {
    reversed[n++] = kDigits[magnitude % 10];
    magnitude /= 10;
  }
  while (n > 0) builder.push_back(reversed[--n]);
}

engine::Bounds VL_Utility::CombineColliderBounds(const std::vector<engine::Collider*>& colliders) {
  // The default box is the starting value of the union and is returned unchanged when the list is
  // empty or holds only nulls.
  engine::Bounds all;
  for (const engine::Collider* c : colliders) {
    if (!c) continue;
    const engine::Bounds b = c->WorldBounds();
    all.min = glm::min(all.min, b.min);
    all.max = glm::max(all.max, b.max);
  }
  return all;
}

// Gives the two sphere centres and the radius that describe the capsule in world space, as if its
// transform stood at origin; only rotation and scale come from the transform.
void VL_Utility::GetCapsuleCastData(const engine::CapsuleCollider& controller, const glm::vec3& origin,
                                    glm::vec3& point1, glm::vec3& point2, float& radius) {
  const glm::vec3 scale = controller.GetTransform().LossyScale();
  // Keeps the value usable as a vector index.
  const int axis = std::clamp(controller.direction, 0, 2);
  const float along = std::fabs(scale[axis]);
  float across = 0;
  // The cross-section must stay round, so the larger scale of the two other axes sets the radius.
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, std::fabs(scale[i]));
  radius = controller.radius * across;
  // The height includes both round ends, so the radius comes off each half: height 2 and radius
  // 0.5 at scale 1 give 0.5. A capsule shorter than its diameter becomes a sphere, with both
  // points at the centre.
  const float half = std::max(controller.height * along * 0.5f - radius, 0.0f);
  glm::vec3 axisDirection(0);
  axisDirection[axis] = 1;
  const glm::vec3 up = controller.GetTransform().Rotation() * axisDirection;
  // The collider's offset is local, so it is scaled first and then rotated.
  const glm::vec3 centre = origin + controller.GetTransform().Rotation() * (controller.center * scale);
  point1 = centre + up * half;
  point2 = centre - up * half;
}

glm::vec2 VL_Utility::WorldToCanvasPosition(const engine::Canvas& canvas, const engine::RectTransform& canvasRect,
                                            const engine::Camera* camera, const glm::vec3& position) {
  const bool overlay = canvas.renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay;
  // For an overlay canvas, or without a camera, x and y of the position are taken as screen
  // coordinates as they are.
  const glm::vec2 screen = !overlay && camera ? glm::vec2(camera->WorldToScreenPoint(position)) : glm::vec2(position);
  glm::vec2 local(0);
  canvasRect.ScreenPointToLocal(screen, local);
  return local;
}

void VL_MeshDataExtensions::SetMeshData(engine::SkinnedMeshRenderer& r, engine::Mesh* mesh,
                                        const std::vector<engine::Material*>& materials) {
  r.SetSharedMesh(mesh);
  r.materials = materials;
}

// A plain mesh needs two calls, this one for the shape and the MeshRenderer one for its materials;
// the skinned renderer takes both at once.
void VL_MeshDataExtensions::SetMeshData(engine::MeshFilter& f, engine::Mesh* mesh) { f.SetMesh(mesh); }

void VL_MeshDataExtensions::SetMeshData(engine::MeshRenderer& r, const std::vector<engine::Material*>& materials) {
  r.materials = materials;
}

}  // namespace Vorlund
