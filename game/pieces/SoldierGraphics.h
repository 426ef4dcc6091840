#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"
#include "framework/events/VL_ValueReference.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Animator;
class Object;
class Renderer;
class Rigidbody;
class SkinnedMeshRenderer;
class Material;
class Mesh;
}  // namespace engine

namespace game {

class GalleryItem;
class SkinData;

// The look of one soldier: its animators (by named triggers), its skin (the player's gallery
// skin, a general's skin or the plain look), the ragdoll it turns into on death, its fade-out
// and its flash.
class SoldierGraphics : public engine::Component {
 public:
  enum class Animation : int32_t { Idle = 0, Walk = 1, Shoot = 2, Protect = 3, Win = 4, Hit = 5, Death = 6 };

  SkinData* generalSkin = nullptr;
  engine::Variable<GalleryItem*>* activeSkin = nullptr;  // the skin the player has equipped
  engine::Handle<engine::Object> geometry;                // the visible body
  engine::Handle<engine::SkinnedMeshRenderer> bodyRenderer;  // base body
  engine::Handle<engine::SkinnedMeshRenderer> skinRenderer;  // skin overlay
  std::vector<engine::Handle<engine::Object>> toDeactivateForSkin;  // hidden while a skin is worn
  std::string idleAnimationTrigger = "Idle";
  std::string walkAnimationTrigger = "Walk";
  std::string shootAnimationTrigger = "Shoot";
  std::string winAnimationTrigger = "Win";
  std::string protectAnimationTrigger = "Protect";
  std::string hitAnimationTrigger = "Hit";
  std::string deathAnimationTrigger = "Death";
  Vorlund::VL_FloatReference ragdollForce{5.0f};
  Vorlund::VL_FloatReference fadeDuration{1.0f};
  Vorlund::VL_FloatReference highlightDuration{1.0f};
  Vorlund::VL_FloatReference highlightPeak{0.2f};
  Vorlund::VL_FloatReference highlightIntensity{0.5f};

  static constexpr const char* kDitherProperty = "_Dither";
  static constexpr const char* kHighlightProperty = "_Highlight";

  static void Reflect(engine::ClassBuilder<SoldierGraphics>& c);

  // Sets the trigger on every animator under the geometry.
  void PlayAnimation(const std::string& trigger);
  // A value outside Idle..Hit sets Death.
  void PlayAnimation(Animation animation);
  const std::string& TriggerOf(Animation animation) const;

  void ShowGeometry(bool visible);
  // Null for the plain look.
  void SetSkin(SkinData* data);
  // The item when it is a skin, else the plain look.
  void SetSkinItem(GalleryItem* item);
  void SetActiveSkin();
  void SetActiveSkinAsGeneral();
  void SetAsGeneral(bool general);
  // The skin shown now; null for the plain look.
  SkinData* CurrentSkin() const { return currentSkin_; }

  // Stops the animators and lets the body fall, pushed along forceDirection.
  void EnableRagdoll(const glm::vec3& forceDirection);

  void Disappear();
  engine::Routine DoDisappear();
  void Highlight();
  engine::Routine DoHighlight();

  const std::vector<engine::Handle<engine::Animator>>& Animators() const { return animators_; }
  const std::vector<engine::Handle<engine::Rigidbody>>& Rigidbodies() const { return rbs_; }

 protected:
  void OnEnable() override;

 private:
  // Every renderer under the geometry.
  std::vector<engine::Handle<engine::Renderer>> Renderers() const;
  // Sets a float on this soldier's own copies of every material of the renderers.
  static void SetOnMaterials(const std::vector<engine::Handle<engine::Renderer>>& renderers, const char* property,
                             float value);

  std::vector<engine::Handle<engine::Animator>> animators_;
  std::vector<engine::Handle<engine::Rigidbody>> rbs_;
  SkinData* currentSkin_ = nullptr;
  engine::Mesh* plainBodyMesh_ = nullptr;  // the body's own mesh, back when the skin comes off
  std::vector<engine::Material*> plainBodyMaterials_;
  bool plainBodyKnown_ = false;
};

}  // namespace game

SQUAD_ENUM_NAMES(game::SoldierGraphics::Animation, "Idle", "Walk", "Shoot", "Protect", "Win", "Hit", "Death");
