#pragma once
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bounds.h"
#include "framework/utility/VL_Rect.h"

namespace engine {
class Camera;
class Canvas;
class CapsuleCollider;
class Collider;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class RectTransform;
class SkinnedMeshRenderer;
class Object;
class Random;
class Template;
class Transform;
class World;
}  // namespace engine

namespace Vorlund {

// The framework's static toolbox: the framework log, booleans in the key-value store, and small
// transform, vector, rectangle and random operations. Each takes the world or object it works on.
class VL_Utility {
 public:
  enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

  // --- log ---
  // Writes "[VL] " + message to the world's log at the level of type; Assert writes nothing.
  // The colour is accepted for the callers' sake and not used.
  static void Log(engine::World& world, std::string_view message, const glm::vec4& color = glm::vec4(1),
                  LogType type = LogType::Log);

  // --- stored booleans: 1 is true, anything else false ---
  static bool GetStoredBool(engine::World& world, const std::string& key, bool defaultValue);
  static void SetStoredBool(engine::World& world, const std::string& key, bool value);

  // --- objects and transforms ---
  template <class T>
  static bool HasElements(const std::vector<T>* array) {
    return array && !array->empty();
  }
  // A copy of the template at that world position and rotation under parent; null without a template.
  static engine::Object* InstantiateTemplate(engine::World& world, const engine::Template* original,
                                             const glm::vec3& position, const glm::quat& rotation,
                                             engine::Object* parent = nullptr);
  static void DestroySafe(engine::Object* object);
  // The name cut before the first "(Clone)"; the whole name if there is none.
  static std::string GetNameWithoutClone(const engine::Object& object);
  static std::string GetNameWithoutClone(std::string_view name);
  static void StripCloneFromName(engine::Object& object);

  static void CopyPositionAndRotatationFrom(engine::Transform& t, const engine::Transform& source);
  static void CopyLocalPositionAndRotatationFrom(engine::Transform& t, const engine::Transform& source);
  // Each replaces only the components given.
  using Opt = std::optional<float>;
  static engine::Transform& SetPosition(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});
  static engine::Transform& SetLocalPosition(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});
  static engine::Transform& SetLocalScale(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});
  static engine::Transform& SetEulerAngles(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});
  static engine::Transform& SetLocalEulerAngles(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});
  // Sets the local scale so that the world scale becomes the given components.
  static engine::Transform& SetLossyScale(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});
  // Sets the local scale and moves the local position away from the pivot by the ratio of the
  // new to the old x scale (the same ratio on all axes). With an old x scale of 0 only the
  // scale is set.
  static void ScaleAround(engine::Transform& target, const glm::vec3& pivot, const glm::vec3& newScale);

  static engine::Object& DestroyAllChildren(engine::Object& object);
  static engine::Object& DisableAllChildren(engine::Object& object);
  static engine::Object* FindParentWithTag(const engine::Object& object, std::string_view tag);
  // Descendants with the tag, depth first: each child, then that child's matches.
  static std::vector<engine::Object*> FindObjectsWithTag(const engine::Object& parent, std::string_view tag);
  static void AssignLayerToHierarchy(engine::Object& object, int layer);

  // --- vectors and colours ---
  static glm::vec2 Change2(glm::vec2 v, Opt x = {}, Opt y = {});
  static glm::vec3 Change3(glm::vec3 v, Opt x = {}, Opt y = {}, Opt z = {});
  static glm::vec4 Change4(glm::vec4 v, Opt x = {}, Opt y = {}, Opt z = {}, Opt w = {});
  static glm::vec4 Change(glm::vec4 color, Opt r = {}, Opt g = {}, Opt b = {}, Opt a = {});
  static glm::vec4 ChangeAlpha(glm::vec4 color, float a);

  static glm::vec2 RotateRad(glm::vec2 v, float angle);
  static glm::vec2 RotateDeg(glm::vec2 v, float angle);
  static glm::vec2 CreateVector2AngleRad(float angle);
  static glm::vec2 CreateVector2AngleDeg(float angle);
  static float GetAngleRad(glm::vec2 v);
  static float GetAngleDeg(glm::vec2 v);
  // Squared distance below tolerancy.
  static bool V3Equal(const glm::vec3& a, const glm::vec3& b, float tolerancy);
  static glm::vec2 XZ(const glm::vec3& v) { return {v.x, v.z}; }
  static glm::vec3 ToXZ(const glm::vec2& v) { return {v.x, 0, v.y}; }
  static glm::vec2 ClampComponents(glm::vec2 v, glm::vec2 min, glm::vec2 max);
  static glm::vec3 ClampComponents(glm::vec3 v, glm::vec3 min, glm::vec3 max);
  // Limits each axis of a rotation to +-bounds degrees.
  static glm::quat ClampRotation(glm::quat q, const glm::vec3& bounds);

  // --- rectangles ---
  static glm::vec2 RandomPosition(engine::Random& random, const VL_Rect& rect, float extendDistance = 0);
  static VL_Rect RandomSubRect(engine::Random& random, const VL_Rect& rect, float width, float height);
  static glm::vec2 Clamp2(const VL_Rect& rect, glm::vec2 position, float extendDistance = 0);
  static glm::vec3 Clamp3(const VL_Rect& rect, glm::vec3 position, float extendDistance = 0);
  static VL_Rect Extend(const VL_Rect& rect, float extendDistance);
  // Strictly inside the rectangle shrunk by extendDistance.
  static bool Contains(const VL_Rect& rect, glm::vec2 position, float extendDistance = 0);
  // (xMin, yMin), (xMax, yMin), (xMax, yMax), (xMin, yMax).
  static std::array<glm::vec2, 4> GetCornerPoints(const VL_Rect& rect);

  // --- layers (masks are plain ints, one bit per layer) ---
  static bool ContainsLayer(int mask, int layer);
  static int LayerMaskToInt(int mask);

  // --- numbers ---
  static float SmootherStep(float t);
  static float CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle);
  // Width and height of the view at that distance; an aspect of 0 means the camera's own.
  static glm::vec2 CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                        float aspectRatio = 0);
  static glm::vec2 RandomOnUnitCircle(engine::Random& random);
  static float RandomSign(engine::Random& random);
  static bool RandomBool(engine::Random& random);
  static float Remap(float value, float from1, float to1, float from2, float to2);
  static bool RoughlyEqual(float a, float b, float threshold);
  // Appends the decimal digits of i (a leading "-" for negatives) without a temporary string.
  static void AppendNonAlloc(std::string& builder, int i);

  // --- colliders and the interface ---
  // The smallest box holding every collider's world bounds (empty without colliders).
  static engine::Bounds CombineColliderBounds(const std::vector<engine::Collider*>& colliders);
  // The centres of a capsule's two end spheres around origin and its radius, in world scale.
  static void GetCapsuleCastData(const engine::CapsuleCollider& controller, const glm::vec3& origin,
                                 glm::vec3& point1, glm::vec3& point2, float& radius);
  // A world point in the canvas rectangle's local units; the camera is used unless the canvas
  // is a screen overlay, which lies over the screen in pixels (then position is a screen point).
  static glm::vec2 WorldToCanvasPosition(const engine::Canvas& canvas, const engine::RectTransform& canvasRect,
                                         const engine::Camera* camera, const glm::vec3& position);
};

// Gives a renderer the mesh and materials of another: skinned renderers take both, mesh filters
// the mesh, mesh renderers the materials.
struct VL_MeshDataExtensions {
  static void SetMeshData(engine::SkinnedMeshRenderer& r, engine::Mesh* mesh, const std::vector<engine::Material*>& materials);
  static void SetMeshData(engine::MeshFilter& f, engine::Mesh* mesh);
  static void SetMeshData(engine::MeshRenderer& r, const std::vector<engine::Material*>& materials);
};

}  // namespace Vorlund
