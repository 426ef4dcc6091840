/*
 * Swaps the floor under the board whenever the theme manager raises ThemeSet. The listener lives
 * from enable to disable; each call destroys the floor made before, reads a template and a height
 * from two theme properties and instantiates the new floor as a child of this object.
 */
#include "game/board/EnvironmentSetter.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/themes/VL_ThemeManager.h"
#include "framework/themes/VL_ThemeProperty.h"

namespace game {

void EnvironmentSetter::Reflect(engine::ClassBuilder<EnvironmentSetter>& c) {
  c.Field("themeManager", &EnvironmentSetter::themeManager)
      .Field("floorPrefabProperty", &EnvironmentSetter::floorPrefabProperty)
      .Field("floorHeightProperty", &EnvironmentSetter::floorHeightProperty)
      .Field("floor", &EnvironmentSetter::floor)
      .Method("OnThemeSet", &EnvironmentSetter::OnThemeSet);
}

void EnvironmentSetter::OnEnable() {
  if (!themeManager) return;
  // Kept apart from the public field, so that OnDisable removes the listener from the manager it
  // was added to even if themeManager has changed since.
  subscribed_ = themeManager;
  listener_ = themeManager->ThemeSet.AddListener([this] { OnThemeSet(); });
}

void EnvironmentSetter::OnDisable() {
  if (subscribed_) subscribed_->ThemeSet.RemoveListener(listener_);
  subscribed_ = nullptr;
}

void EnvironmentSetter::OnThemeSet() {
  engine::World& world = GetWorld();
  // The old floor goes first, so a theme without a usable template leaves no floor from the last
  // one.
  if (engine::Object* old = floor.Get()) world.Destroy(old);
  floor = nullptr;
  const engine::Template* prefab = floorPrefabProperty ? floorPrefabProperty->SceneObjectReferenceValue() : nullptr;
  if (!prefab || !prefab->Root()) return;
  const float height = floorHeightProperty ? floorHeightProperty->FloatValue() : 0.0f;
  floor = world.Instantiate(*prefab, glm::vec3(0.0f, height, 0.0f), glm::quat(1, 0, 0, 0), &GetObject());
}

}  // namespace game
