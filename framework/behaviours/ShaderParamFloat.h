#pragma once
#include <string>

namespace Vorlund {

// A float shader property that a ShaderAnimator steps from initialValue to finalValue by the
// frame time (times speed), then parks at initialValue again.
struct ShaderParamFloat {
  std::string name;
  float initialValue = 0;
  float finalValue = 1;
  float speed = 1;

  template <class B>
  static void Reflect(B& b) {
    b.Field("name", &ShaderParamFloat::name)
        .Field("initialValue", &ShaderParamFloat::initialValue)
        .Field("finalValue", &ShaderParamFloat::finalValue)
        .Field("speed", &ShaderParamFloat::speed);
  }
};

}  // namespace Vorlund
