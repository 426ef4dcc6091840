#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/EnumNames.h"
#include "engine/rig/CameraState.h"

namespace engine {

template <class T>
class ClassBuilder;
class VirtualCamera;

enum class CameraBlendStyle { Cut = 0, EaseInOut = 1, Linear = 2, EaseIn = 3, EaseOut = 4 };

// Sits on the real camera and shows the live virtual camera: the enabled one with the highest
// priority. When another one becomes live it blends from the picture it showed to the new
// camera's over blendTime seconds. It writes its object's transform and the Camera's lens;
// the renderer then draws that camera as usual.
class CameraBrain : public Component {
 public:
  CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;
  float blendTime = 2;
  bool ignoreTimeScale = false;

  static void Reflect(ClassBuilder<CameraBrain>& c);

  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  // 0 to 1 through the current blend.
  float BlendProgress() const;
  const CameraState& Output() const { return output_; }

  // One rig step.
  void UpdateBrain(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Handle<VirtualCamera> active_;
  CameraState from_, output_;
  bool blending_ = false;
  bool hasOutput_ = false;
  float blendElapsed_ = 0;
};

}  // namespace engine

SQUAD_ENUM_NAMES(engine::CameraBlendStyle, "Cut", "EaseInOut", "Linear", "EaseIn", "EaseOut");
