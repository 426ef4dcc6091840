#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/themes/VL_ThemePropertyValue.h"

namespace Vorlund {

class VL_ThemeManager;

// One theme: a value for each property of its manager, in the manager's property order.
class VL_ThemeData : public engine::Asset {
 public:
  VL_ThemeManager* manager = nullptr;
  glm::vec4 themeColor{1};
  std::string themeIcon;  // picture path, shown by the level progress bar
  std::vector<VL_ThemePropertyValue> values;

  static void Reflect(engine::ClassBuilder<VL_ThemeData>& c);
};

}  // namespace Vorlund
