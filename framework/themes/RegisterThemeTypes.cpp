// The theme classes' field lists and their registration, in one unit: the reflection headers
// are heavy, so they are compiled once for the folder.
#include "engine/content/Template.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "framework/FrameworkTypes.h"
#include "framework/themes/VL_RemoteThemesSetter.h"
#include "framework/themes/VL_ThemeData.h"
#include "framework/themes/VL_ThemeManager.h"
#include "framework/themes/VL_ThemeProperty.h"
#include "framework/themes/VL_ThemeSetter.h"

namespace Vorlund {

void VL_ThemeProperty::Reflect(engine::ClassBuilder<VL_ThemeProperty>& c) {
  // The member type is bound as "propertyType", so the bound name and the C++ name differ here.
  // The four typed setters are bound as methods; SetValue, which VL_ThemeManager::SetTheme calls,
  // is reached from C++ and is not in this list.
  c.Field("propertyName", &VL_ThemeProperty::propertyName)
      .Field("propertyType", &VL_ThemeProperty::type)
      .Field("value", &VL_ThemeProperty::value)
      .Method("SetColorValue", &VL_ThemeProperty::SetColorValue)
      .Method("SetFloatValue", &VL_ThemeProperty::SetFloatValue)
      .Method("SetBoolValue", &VL_ThemeProperty::SetBoolValue)
      .Method("SetVector3Value", &VL_ThemeProperty::SetVector3Value);
}

void VL_ThemeData::Reflect(engine::ClassBuilder<VL_ThemeData>& c) {
  // values has no names of its own: entry i belongs to entry i of the manager's properties, so
  // reordering either list changes what a theme sets. manager must point to the manager that
  // applies the theme, because SetTheme ignores a theme whose manager is another one.
  c.Field("manager", &VL_ThemeData::manager)
      .Field("themeColor", &VL_ThemeData::themeColor)
      .Field("themeIcon", &VL_ThemeData::themeIcon)
      .Field("values", &VL_ThemeData::values);
}

void VL_ThemeManager::Reflect(engine::ClassBuilder<VL_ThemeManager>& c) {
  // SetTheme is overloaded, so a plain member pointer would be ambiguous; each static_cast picks
  // one overload. The two get different bound names: "SetTheme" takes an index and "SetThemeData"
  // takes the theme itself. upToLevels runs parallel to themes, and CheckLevelList is bound too,
  // so the lengths can be matched after themes has been edited.
  c.Field("ThemeSet", &VL_ThemeManager::ThemeSet)
      .Field("setThemeTrigger", &VL_ThemeManager::setThemeTrigger)
      .Field("autoChangeMode", &VL_ThemeManager::autoChangeMode)
      .Field("loopThemes", &VL_ThemeManager::loopThemes)
      .Field("fixedLevelCount", &VL_ThemeManager::fixedLevelCount)
      .Field("changeThemeTrigger", &VL_ThemeManager::changeThemeTrigger)
      .Field("currentLevelIndex", &VL_ThemeManager::currentLevelIndex)
      .Field("upToLevels", &VL_ThemeManager::upToLevels)
      .Field("themes", &VL_ThemeManager::themes)
      .Field("properties", &VL_ThemeManager::properties)
      .Field("currentThemeIndex", &VL_ThemeManager::currentThemeIndex)
      .Method("SetThemeAuto", &VL_ThemeManager::SetThemeAuto)
      .Method("SetTheme", static_cast<void (VL_ThemeManager::*)(int)>(&VL_ThemeManager::SetTheme))
      .Method("SetThemeData", static_cast<void (VL_ThemeManager::*)(VL_ThemeData*)>(&VL_ThemeManager::SetTheme))
      .Method("SelectNextTheme", &VL_ThemeManager::SelectNextTheme)
      .Method("CheckLevelList", &VL_ThemeManager::CheckLevelList);
}

void VL_ThemeSetter::Reflect(engine::ClassBuilder<VL_ThemeSetter>& c) {
  // The response lists are split by kind of value, and each is bound under its member name, next
  // to the manager and the property they go with.
  c.Field("manager", &VL_ThemeSetter::manager)
      .Field("initialize", &VL_ThemeSetter::initialize)
      .Field("property", &VL_ThemeSetter::property)
      .Field("colorSet", &VL_ThemeSetter::colorSet)
      .Field("floatSet", &VL_ThemeSetter::floatSet)
      .Field("boolSet", &VL_ThemeSetter::boolSet)
      .Field("vector3Set", &VL_ThemeSetter::vector3Set)
      .Field("spriteSet", &VL_ThemeSetter::spriteSet)
      .Field("texture2DSet", &VL_ThemeSetter::texture2DSet)
      .Field("materialSet", &VL_ThemeSetter::materialSet)
      .Field("meshSet", &VL_ThemeSetter::meshSet)
      .Field("sceneObjectSet", &VL_ThemeSetter::sceneObjectSet)
      .Field("objectSet", &VL_ThemeSetter::objectSet)
      .Method("OnThemeChange", &VL_ThemeSetter::OnThemeChange);
}

void VL_RemoteThemesSetter::Reflect(engine::ClassBuilder<VL_RemoteThemesSetter>& c) {
  // themeCodes is private and bound through its getter and setter, so an assigned list passes
  // through SetThemeCodes, which cuts codes to one character. SetupThemeManager compares codes
  // with single characters: a code "AB" stored uncut would match nothing, while the setter turns
  // it into "A".
  c.Field("themeManager", &VL_RemoteThemesSetter::themeManager)
      .Property("themeCodes", &VL_RemoteThemesSetter::ThemeCodes, &VL_RemoteThemesSetter::SetThemeCodes)
      .Field("themeOrder", &VL_RemoteThemesSetter::themeOrder)
      .Method("SetupThemeManager", &VL_RemoteThemesSetter::SetupThemeManager);
}

void RegisterThemeTypes(engine::TypeRegistry& registry) {
  // The second template argument is the base class: assets for the shared theme data, components
  // for the two setters. The string is the registered name and is separate from the C++
  // identifier, so renaming a class does not change it.
  engine::RegisterClass<VL_ThemeProperty, engine::Asset>(registry, "VL_ThemeProperty");
  engine::RegisterClass<VL_ThemeData, engine::Asset>(registry, "VL_ThemeData");
  engine::RegisterClass<VL_ThemeManager, engine::Asset>(registry, "VL_ThemeManager");
  engine::RegisterClass<VL_ThemeSetter, engine::Component>(registry, "VL_ThemeSetter");
  engine::RegisterClass<VL_RemoteThemesSetter, engine::Component>(registry, "VL_RemoteThemesSetter");
}

}  // namespace Vorlund
