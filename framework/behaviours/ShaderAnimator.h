#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/behaviours/ShaderParamFloat.h"

namespace Vorlund {

// Runs float shader transitions on the materials of all renderers at and below its object.
class ShaderAnimator : public engine::Component {
 public:
  std::vector<ShaderParamFloat> parameters;

  static void Reflect(engine::ClassBuilder<ShaderAnimator>& c);

  // Starts the parameter of that name from its initial value; an unknown name is an error.
  void StartTransition(const std::string& param);
  bool IsRunning(const std::string& param) const;

 protected:
  void Update() override;

 private:
  struct Running {
    size_t index;
    float value;
  };
  void Apply(const std::string& name, float value);

  std::vector<Running> running_;
};

}  // namespace Vorlund
