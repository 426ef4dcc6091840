#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace Vorlund {

class VL_ThemeData;
class VL_ThemeManager;

// A theme and the one-character code that names it in a theme order text.
struct ThemePair {
  VL_ThemeData* theme = nullptr;
  std::string code;

  template <class B>
  static void Reflect(B& b) {
    b.Field("theme", &ThemePair::theme).Field("code", &ThemePair::code);
  }
};

// Rebuilds a manager's theme order from a text of codes ("B A B" gives [B, A, B]), as delivered by
// remote configuration. Until remote configuration exists, an authored themeOrder stands in for
// the delivered text and is applied when the component awakes.
class VL_RemoteThemesSetter : public engine::Component {
 public:
  VL_ThemeManager* themeManager = nullptr;
  std::string themeOrder;  // applied on Awake when not empty

  static void Reflect(engine::ClassBuilder<VL_RemoteThemesSetter>& c);

  const std::vector<ThemePair>& ThemeCodes() const { return themeCodes; }
  // Each non-empty code is cut to its first character.
  void SetThemeCodes(std::vector<ThemePair> codes);

  void SetupThemeManager(const std::string& remoteString);

 protected:
  void Awake() override;

 private:
  std::vector<ThemePair> themeCodes;
};

}  // namespace Vorlund
