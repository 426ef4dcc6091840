#pragma once
#include <string>

#include "engine/reflect/Codec.h"

namespace Vorlund {

// A scene named in authored data; reads as its name. Written as the bare name ("Main") or as
// {"sceneName": "Main"}.
struct SceneField {
  std::string sceneName;

  const std::string& SceneName() const { return sceneName; }
  operator const std::string&() const { return sceneName; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("sceneName", &SceneField::sceneName);
  }
};

}  // namespace Vorlund

namespace engine {
template <>
struct Codec<Vorlund::SceneField> {
  static void Load(Vorlund::SceneField& v, const Json& j, LoadContext& c) {
    if (j.is_string()) {
      v.sceneName = j.get<std::string>();
      return;
    }
    LoadFields(
        j, c, [](const std::string& key) { return key == "sceneName"; },
        [&](const std::string&, const Json& value) { Codec<std::string>::Load(v.sceneName, value, c); });
  }
  static void Copy(Vorlund::SceneField& d, const Vorlund::SceneField& s, CloneContext&) { d = s; }
};
}  // namespace engine
