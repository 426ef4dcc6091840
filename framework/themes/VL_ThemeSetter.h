#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"

namespace engine {
class Asset;
class Material;
class Mesh;
class Template;
}  // namespace engine

namespace Vorlund {

class VL_ThemeManager;
class VL_ThemeProperty;

// Passes the value of one theme property to authored callbacks each time a theme is applied
// (for example, a colour into an image's tint). Only the callback of the property's kind is called.
class VL_ThemeSetter : public engine::Component {
 public:
  VL_ThemeManager* manager = nullptr;
  bool initialize = false;  // also call at once when enabled
  VL_ThemeProperty* property = nullptr;
  engine::ResponseList<glm::vec4> colorSet;
  engine::ResponseList<float> floatSet;
  engine::ResponseList<bool> boolSet;
  engine::ResponseList<glm::vec3> vector3Set;
  engine::ResponseList<std::string> spriteSet;     // the picture path
  engine::ResponseList<std::string> texture2DSet;  // the picture path
  engine::ResponseList<engine::Material*> materialSet;
  engine::ResponseList<engine::Mesh*> meshSet;
  engine::ResponseList<engine::Template*> sceneObjectSet;
  engine::ResponseList<engine::Asset*> objectSet;

  static void Reflect(engine::ClassBuilder<VL_ThemeSetter>& c);

  void OnThemeChange();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  VL_ThemeManager* subscribed_ = nullptr;
  int listener_ = 0;
};

}  // namespace Vorlund
