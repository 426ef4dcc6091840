/*
 * Forwards the current value of a theme property to one of ten callback lists, chosen by the
 * property's kind. While enabled it listens to the manager's ThemeSet event; OnThemeChange then
 * reads the value and invokes the matching list, and disabling ends the listening.
 */
#include "framework/themes/VL_ThemeSetter.h"

#include "engine/content/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "framework/themes/VL_ThemeManager.h"
#include "framework/themes/VL_ThemeProperty.h"

namespace Vorlund {

void VL_ThemeSetter::OnEnable() {
  if (manager) {
    subscribed_ = manager;
    listener_ = manager->ThemeSet.AddListener([this] { OnThemeChange(); });
  }
  // Does not depend on the manager: without one, the property's value is still passed on once at
  // enable time.
  if (initialize) OnThemeChange();
}

void VL_ThemeSetter::OnDisable() {
  // The manager heard at enable time, even if the field was changed since.
  if (subscribed_) subscribed_->ThemeSet.RemoveListener(listener_);
  subscribed_ = nullptr;
}

void VL_ThemeSetter::OnThemeChange() {
  if (!property) return;
  const VL_ThemePropertyValue& v = property->value;
  // The material, mesh and scene object views give null when the reference is of another kind, and
  // that null is passed on to the callbacks.
  switch (property->type) {
    case ThemePropertyType::Color: colorSet.Invoke(v.ColorValue()); break;
    case ThemePropertyType::Float: floatSet.Invoke(v.FloatValue()); break;
    case ThemePropertyType::Bool: boolSet.Invoke(v.BoolValue()); break;
    case ThemePropertyType::Vector3: vector3Set.Invoke(v.Vector3Value()); break;
    case ThemePropertyType::Sprite: spriteSet.Invoke(v.SpriteReferenceValue()); break;
    case ThemePropertyType::Texture2D: texture2DSet.Invoke(v.Texture2DReferenceValue()); break;
    case ThemePropertyType::Material: materialSet.Invoke(v.MaterialReferenceValue()); break;
    case ThemePropertyType::Mesh: meshSet.Invoke(v.MeshReferenceValue()); break;
    case ThemePropertyType::SceneObject: sceneObjectSet.Invoke(v.SceneObjectReferenceValue()); break;
    case ThemePropertyType::Object: objectSet.Invoke(v.ObjectReferenceValue()); break;
  }
}

}  // namespace Vorlund
