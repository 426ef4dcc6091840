/*
 * Shows one soldier's state through its animators, rigid bodies and renderers. OnEnable gathers
 * the animators and bodies under the geometry object, and PlayAnimation and EnableRagdoll work on
 * those cached handles, so they do nothing before it has run. The skin setters end in SetSkin,
 * which swaps meshes and materials and keeps the plain body so that it can be put back. The fade
 * and the flash are routines that write one material float per frame through SetOnMaterials; the
 * fade ends by hiding the geometry.
 */
#include "game/pieces/SoldierGraphics.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/meta/SkinData.h"

namespace game {

void SoldierGraphics::Reflect(engine::ClassBuilder<SoldierGraphics>& c) {
  // PlayAnimation has two overloads, so its entry needs the cast to pick the one taking a string;
  // without it the address is ambiguous.
  c.Field("generalSkin", &SoldierGraphics::generalSkin)
      .Field("activeSkin", &SoldierGraphics::activeSkin)
      .Field("geometry", &SoldierGraphics::geometry)
      .Field("bodyRenderer", &SoldierGraphics::bodyRenderer)
      .Field("skinRenderer", &SoldierGraphics::skinRenderer)
      .Field("toDeactivateForSkin", &SoldierGraphics::toDeactivateForSkin)
      .Field("idleAnimationTrigger", &SoldierGraphics::idleAnimationTrigger)
      .Field("walkAnimationTrigger", &SoldierGraphics::walkAnimationTrigger)
      .Field("shootAnimationTrigger", &SoldierGraphics::shootAnimationTrigger)
      .Field("winAnimationTrigger", &SoldierGraphics::winAnimationTrigger)
      .Field("protectAnimationTrigger", &SoldierGraphics::protectAnimationTrigger)
      .Field("hitAnimationTrigger", &SoldierGraphics::hitAnimationTrigger)
      .Field("deathAnimationTrigger", &SoldierGraphics::deathAnimationTrigger)
      .Field("ragdollForce", &SoldierGraphics::ragdollForce)
      .Field("fadeDuration", &SoldierGraphics::fadeDuration)
      .Field("highlightDuration", &SoldierGraphics::highlightDuration)
      .Field("highlightPeak", &SoldierGraphics::highlightPeak)
      .Field("highlightIntensity", &SoldierGraphics::highlightIntensity)
      .Method("PlayAnimation", static_cast<void (SoldierGraphics::*)(const std::string&)>(&SoldierGraphics::PlayAnimation))
      .Method("ShowGeometry", &SoldierGraphics::ShowGeometry)
      .Method("SetActiveSkin", &SoldierGraphics::SetActiveSkin)
      .Method("SetAsGeneral", &SoldierGraphics::SetAsGeneral)
      .Method("Disappear", &SoldierGraphics::Disappear)
      .Method("Highlight", &SoldierGraphics::Highlight);
}

void SoldierGraphics::OnEnable() {
  // The lists are rebuilt on each enable; otherwise a second enable would add the same animators
  // and bodies again, and a ragdoll would be pushed twice.
  animators_.clear();
  rbs_.clear();
  engine::Object* body = geometry.Get();
  if (!body) return;
  std::vector<engine::Animator*> animators;
  body->GetComponentsInChildren(animators, true);
  for (engine::Animator* a : animators) animators_.emplace_back(a);
  std::vector<engine::Rigidbody*> bodies;
  body->GetComponentsInChildren(bodies, true);
  // Animation drives the body until it becomes a ragdoll.
  for (engine::Rigidbody* rb : bodies) {
    rb->SetIsKinematic(true);
    rbs_.emplace_back(rb);
  }
}

// Returns a reference to the field itself, so a trigger name changed at run time is used by the
// next call.
const std::string& SoldierGraphics::TriggerOf(Animation animation) const {
  switch (animation) {
    case Animation::Idle: return idleAnimationTrigger;
    case Animation::Walk: return walkAnimationTrigger;
    case Animation::Shoot: return shootAnimationTrigger;
    case Animation::Protect: return protectAnimationTrigger;
    case Animation::Win: return winAnimationTrigger;
    case Animation::Hit: return hitAnimationTrigger;
    default: return deathAnimationTrigger;
  }
}

void SoldierGraphics::PlayAnimation(const std::string& trigger) {
  for (auto& a : animators_)
    if (engine::Animator* animator = a.Get()) animator->SetTrigger(trigger);
}

void SoldierGraphics::PlayAnimation(Animation animation) { PlayAnimation(TriggerOf(animation)); }

void SoldierGraphics::ShowGeometry(bool visible) {
  if (engine::Object* body = geometry.Get()) body->SetActive(visible);
}

void SoldierGraphics::SetSkin(SkinData* data) {
  engine::SkinnedMeshRenderer* skin = skinRenderer.Get();
  // Without an overlay renderer nothing changes, not even currentSkin_.
  if (!skin) return;
  currentSkin_ = data;
  engine::SkinnedMeshRenderer* body = bodyRenderer.Get();
  // The plain look is read once, before the first swap. Read again later, it would pick up the
  // worn skin's mesh, and taking the skin off would no longer restore the body.
  if (body && !plainBodyKnown_) {
    plainBodyMesh_ = body->sharedMesh;
    plainBodyMaterials_ = body->SharedMaterials();
    plainBodyKnown_ = true;
  }
  if (data) {
    if (body) {
      // Mesh and materials fall back separately: a skin with a body mesh but no body materials
      // shows its mesh in the plain materials. The fallback also clears what a previous skin had
      // put there.
      body->SetSharedMesh(data->bodymesh ? data->bodymesh : plainBodyMesh_);
      body->SetSharedMaterials(data->bodyMaterials.empty() ? plainBodyMaterials_ : data->bodyMaterials);
    }
    skin->SetSharedMesh(data->meshData.mesh);
    skin->SetSharedMaterials(data->meshData.materials);
  } else if (body) {
    // Taking a skin off gives the body its own mesh and colours back.
    body->SetSharedMesh(plainBodyMesh_);
    body->SetSharedMaterials(plainBodyMaterials_);
  }
  for (auto& o : toDeactivateForSkin)
    if (engine::Object* part = o.Get()) part->SetActive(data == nullptr);
  skin->GetObject().SetActive(data != nullptr);
}

void SoldierGraphics::SetSkinItem(GalleryItem* item) {
  SkinData* skin = dynamic_cast<SkinData*>(item);
  // A null item, an item that is no skin and a plain skin all become null here, so CurrentSkin
  // reads null for a plain skin too.
  SetSkin(skin && skin->IsPlain() ? nullptr : skin);
}

void SoldierGraphics::SetActiveSkin() { SetSkinItem(activeSkin ? activeSkin->Value() : nullptr); }

void SoldierGraphics::SetActiveSkinAsGeneral() {
  GalleryItem* equipped = activeSkin ? activeSkin->Value() : nullptr;
  const auto* skin = dynamic_cast<const SkinData*>(equipped);
  // With nothing or a plain skin equipped, the general's skin is shown. An equipped item that is
  // no skin still takes the first branch, and SetSkinItem turns it into the plain look.
  if (equipped && !(skin && skin->IsPlain()))
    SetSkinItem(equipped);
  else
    SetSkin(generalSkin);
}

void SoldierGraphics::SetAsGeneral(bool general) { SetSkin(general ? generalSkin : nullptr); }

void SoldierGraphics::EnableRagdoll(const glm::vec3& forceDirection) {
  // The animators stop first, so that they no longer pose the body once physics moves it.
  for (auto& a : animators_)
    if (engine::Animator* animator = a.Get()) animator->SetEnabled(false);
  // One point half a unit above the soldier's position serves for all bodies, so those whose
  // centre lies off the line of the push also start to spin.
  const glm::vec3 at = GetTransform().Position() + glm::vec3(0, 0.5f, 0);
  const float force = ragdollForce.Value();
  for (auto& r : rbs_) {
    if (engine::Rigidbody* rb = r.Get()) {
      // A kinematic body ignores forces, so this has to come before the impulse. Each body gets
      // the full impulse, not a share of it, and the length of forceDirection scales it.
      rb->SetIsKinematic(false);
      rb->AddForceAtPosition(forceDirection * force, at, engine::ForceMode::Impulse);
    }
  }
}

std::vector<engine::Handle<engine::Renderer>> SoldierGraphics::Renderers() const {
  std::vector<engine::Renderer*> found;
  if (engine::Object* body = geometry.Get()) body->GetComponentsInChildren(found, true);
  return {found.begin(), found.end()};
}

void SoldierGraphics::SetOnMaterials(const std::vector<engine::Handle<engine::Renderer>>& renderers,
                                     const char* property, float value) {
  // Called every frame of a fade or a flash: the name is made once, no list is built.
  const std::string name = property;
  for (auto& r : renderers) {
    // The handle is resolved on each call, so a renderer that goes away during a fade is skipped.
    engine::Renderer* renderer = r.Get();
    if (!renderer) continue;
    for (size_t i = 0; i < renderer->MaterialCount(); ++i)
      if (engine::Material* m = renderer->GetMaterial(i)) m->SetFloat(name, value);
  }
}

void SoldierGraphics::Disappear() {
  engine::Routine fade = DoDisappear();
  StartRoutine(std::move(fade));
}

engine::Routine SoldierGraphics::DoDisappear() {
  const std::vector<engine::Handle<engine::Renderer>> rs = Renderers();
  float t = 0;
  while (true) {
    const float duration = fadeDuration.Value();
    // The duration is read each frame, so a change applies to the rest of the fade. Zero or less
    // finishes in one step instead of dividing by it.
    t += duration > 0 ? GetWorld().GetTime().deltaTime / duration : 1.0f;
    // The value falls from 10 towards 0: with a duration of 1 and frames of 0.25 s it is 7.5, 5,
    // 2.5 and 0. The last value stays for one frame before the geometry is hidden.
    SetOnMaterials(rs, kDitherProperty, (1 - t) * 10);
    co_await engine::NextFrame();
    if (t >= 1) {
      ShowGeometry(false);
      co_return;
    }
  }
}

void SoldierGraphics::Highlight() {
  engine::Routine flash = DoHighlight();
  StartRoutine(std::move(flash));
}

engine::Routine SoldierGraphics::DoHighlight() {
  const float peak = highlightPeak.Value();
  const float duration = highlightDuration.Value();
  // Both are divisors below, so the flash is skipped without touching the materials.
  if (peak <= 0 || duration <= 0) co_return;
  const float intensity = highlightIntensity.Value();
  const std::vector<engine::Handle<engine::Renderer>> rs = Renderers();
  float t = 0;
  do {
    t += GetWorld().GetTime().deltaTime / duration;
    // A peak at or past the end has no falling part.
    const float fall = peak < 1 ? std::clamp((t - peak) / (1 - peak), 0.0f, 1.0f) : 1.0f;
    // Rises to intensity at peak, then falls to 0 at the end. With peak 0.2 and intensity 0.5, t =
    // 0.1 gives 0.25, t = 0.2 gives 0.5, t = 0.6 gives 0.25 and t = 1 gives 0.
    const float value = t < peak ? intensity * std::clamp(t / peak, 0.0f, 1.0f) : intensity * (1 - fall);
    SetOnMaterials(rs, kHighlightProperty, value);
    co_await engine::NextFrame();
  } while (t < 1);
}

}  // namespace game
