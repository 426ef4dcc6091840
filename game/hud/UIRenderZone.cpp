/*
 * Shows one instantiated model through a dedicated camera inside an interface rectangle. The open
 * event runs Activate, which replaces the model, places the camera and then enables it; the close
 * event runs Deactivate, which disables the camera and destroys the model. In between, Update
 * turns the model, while LateUpdate fits the camera's pixel rectangle to the interface each frame.
 * The model is held by handle, so its users check that it still exists.
 */
#include "game/hud/UIRenderZone.h"

#include <algorithm>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/AdMediation.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// Goes down the whole subtree, because parts of a model can sit on child objects.
void ZoneSetLayer(engine::Object& o, int layer) {
  o.SetLayer(layer);
  for (size_t i = 0; i < o.ChildCount(); ++i) ZoneSetLayer(*o.Child(i), layer);
}

}  // namespace

void UIRenderZone::Reflect(engine::ClassBuilder<UIRenderZone>& c) {
  c.Field("cam", &UIRenderZone::cam)
      .Field("root", &UIRenderZone::root)
      .Field("zoneRect", &UIRenderZone::zoneRect)
      .Field("layerName", &UIRenderZone::layerName)
      .Field("rotationSpeed", &UIRenderZone::rotationSpeed)
      .Field("openEventListener", &UIRenderZone::openEventListener)
      .Field("closeEventListener", &UIRenderZone::closeEventListener)
      .Method("Deactivate", &UIRenderZone::Deactivate);
}

int UIRenderZone::LayerOf(const std::string& name) { return name == "Default" ? 0 : kOverlayLayer; }

void UIRenderZone::OnEnable() {
  if (engine::Camera* c = cam.Get()) c->SetEnabled(false);
  layer_ = LayerOf(layerName);
  // The channels are remembered as they are now, so OnDisable unregisters from the same two even
  // if the public fields change in the meantime.
  openRegistered_ = openEventListener;
  closeRegistered_ = closeEventListener;
  if (openRegistered_) openRegistered_->Register<&UIRenderZone::Activate>(this);
  if (closeRegistered_) closeRegistered_->Register<&UIRenderZone::Deactivate>(this);
}

void UIRenderZone::OnDisable() {
  if (openRegistered_) openRegistered_->Unregister<&UIRenderZone::Activate>(this);
  if (closeRegistered_) closeRegistered_->Unregister<&UIRenderZone::Deactivate>(this);
  openRegistered_ = nullptr;
  closeRegistered_ = nullptr;
}

void UIRenderZone::Activate(const UIRenderZoneData& data) {
  rotate_ = !data.disableRotate;
  // An empty handle keeps the rectangle already in use, which may come from an earlier request.
  if (data.zoneRect) zoneRect = data.zoneRect;
  SetTarget(data.modelTemplate, data.onInstantiate);
  SetCamera(data.cameraHeight, data.cameraDistance);
  active_ = true;
  if (engine::Camera* c = cam.Get()) c->SetEnabled(true);
}

void UIRenderZone::SetTarget(engine::Template* modelTemplate, const std::function<void(engine::Object*)>& onInstantiate) {
  // Only one model stands in the zone at a time.
  if (engine::Object* old = target_.Get()) GetWorld().Destroy(old);
  // Cleared before the early return, so a null template leaves the zone empty.
  target_ = {};
  if (!modelTemplate) return;
  engine::Object* parent = root.Get() ? root.Get() : &GetObject();
  engine::Object* made = GetWorld().Instantiate(*modelTemplate, parent);
  target_ = made;
  // The model stands at the zone's root, whatever its template's own placement.
  made->GetTransform().SetLocalPosition(glm::vec3(0));
  // The glm constructor takes w first, so this is the identity rotation.
  made->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (onInstantiate) onInstantiate(made);
  // Comes after the callback so that children it adds get the layer too.
  ZoneSetLayer(*made, layer_);
}

void UIRenderZone::SetCamera(float height, float distance) {
  engine::Camera* c = cam.Get();
  if (!c) return;
  engine::Transform& t = c->GetObject().GetTransform();
  const glm::vec3 p = t.LocalPosition();
  // Only y and z change: from (2, 5, 5), height 1 and distance -3 give (2, 1, -3).
  t.SetLocalPosition({p.x, height, distance});
}

void UIRenderZone::Deactivate() {
  if (engine::Camera* c = cam.Get()) c->SetEnabled(false);
  active_ = false;
  if (engine::Object* old = target_.Get()) GetWorld().Destroy(old);
  target_ = {};
}

void UIRenderZone::Update() {
  engine::Object* model = target_.Get();
  if (!active_ || !model || !rotate_) return;
  engine::Transform& t = model->GetTransform();
  // Multiplying on the right turns the model about its own y axis. At 40 degrees per second, a
  // frame of 0.05 seconds adds 2 degrees, whatever the time scale.
  t.SetLocalRotation(t.LocalRotation() *
                     glm::angleAxis(glm::radians(rotationSpeed.Value() * GetWorld().GetTime().unscaledDeltaTime),
                                    glm::vec3(0, 1, 0)));
}

void UIRenderZone::LateUpdate() {
  // The camera draws where the interface rectangle stands on screen this frame.
  engine::Camera* c = cam.Get();
  const engine::RectTransform* area = zoneRect.Get();
  if (!c) return;
  c->drawOverInterface = true;
  // A full-screen ad stands over the whole interface, and the zone draws after it: it waits.
  const engine::AdMediation* ads = GetWorld().Find<engine::AdMediation>();
  const bool adShown = ads && ads->ShownFormat().has_value();
  // These conditions are tested anew each frame, so the view returns by itself once the ad has
  // gone or the rectangle is laid out and active.
  if (adShown || !area || !area->IsLaidOut() || !area->GetObject().ActiveInHierarchy()) {
    c->pixelRect = glm::vec4(0);
    return;
  }
  const auto& corners = area->ScreenCorners();
  // Starting from a real corner keeps the origin out of the box. Corners spanning (100, 50) to
  // (300, 200) give position (100, 50) and size (200, 150); a rotated rectangle gets its enclosing
  // upright box.
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& p : corners) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  c->pixelRect = glm::vec4(lo, hi - lo);
}

}  // namespace game
