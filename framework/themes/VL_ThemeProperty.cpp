#include "framework/themes/VL_ThemeProperty.h"

namespace Vorlund {

void VL_ThemeProperty::SetValue(const VL_ThemePropertyValue& v) {
  value = v;
  // A theme's copy may name no property (or a stale one); the value in force names this one.
  value.property = this;
}

}  // namespace Vorlund
