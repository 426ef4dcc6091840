#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ReflectFwd.h"
#include "framework/events/VL_ValueReference.h"

namespace engine {
class Camera;
class Object;
class RectTransform;
class Template;
}  // namespace engine

namespace game {

// What a render zone shows: a model, where its camera stands, whether it turns.
struct UIRenderZoneData {
  engine::Template* modelTemplate = nullptr;
  float cameraHeight = 1;
  float cameraDistance = -3;  // along the zone's forward axis; negative stands in front of the model
  bool disableRotate = false;
  std::function<void(engine::Object*)> onInstantiate;  // may be missing
  engine::Handle<engine::RectTransform> zoneRect;      // where it draws; the zone's own rectangle when empty

  template <class B>
  static void Reflect(B& b) {
    b.Field("modelTemplate", &UIRenderZoneData::modelTemplate)
        .Field("cameraHeight", &UIRenderZoneData::cameraHeight)
        .Field("cameraDistance", &UIRenderZoneData::cameraDistance)
        .Field("disableRotate", &UIRenderZoneData::disableRotate);
  }
};

class UIRenderZoneDataEvent : public engine::EventChannel<UIRenderZoneData> {};

// A camera of its own films one model on its own layer, drawn inside an interface rectangle
// (the gallery's preview, reward views); the model turns slowly unless asked not to.
class UIRenderZone : public engine::Component {
 public:
  engine::Handle<engine::Camera> cam;
  engine::Handle<engine::Object> root;
  engine::Handle<engine::RectTransform> zoneRect;  // the interface rectangle it draws into
  std::string layerName = "Overlay";
  Vorlund::VL_FloatReference rotationSpeed{40.0f};  // degrees per second
  UIRenderZoneDataEvent* openEventListener = nullptr;
  engine::VoidEventChannel* closeEventListener = nullptr;

  static void Reflect(engine::ClassBuilder<UIRenderZone>& c);
  // The layer number of a layer name; unknown names are the overlay layer.
  static int LayerOf(const std::string& name);
  static constexpr int kOverlayLayer = 8;

  void Activate(const UIRenderZoneData& data);
  void SetTarget(engine::Template* modelTemplate, const std::function<void(engine::Object*)>& onInstantiate);
  void SetCamera(float height, float distance);
  void Deactivate();

  engine::Object* Target() const { return target_.Get(); }
  bool Active() const { return active_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::Object> target_;
  int layer_ = kOverlayLayer;
  bool active_ = false;
  bool rotate_ = false;
  UIRenderZoneDataEvent* openRegistered_ = nullptr;
  engine::VoidEventChannel* closeRegistered_ = nullptr;
};

}  // namespace game
