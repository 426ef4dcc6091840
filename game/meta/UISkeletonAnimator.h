#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// A name the code plays mapped to the skeleton's own animation name.
struct AnimationEntry {
  std::string ID;
  std::string Animation;
  template <class B>
  static void Reflect(B& b) {
    b.Field("ID", &AnimationEntry::ID).Field("Animation", &AnimationEntry::Animation);
  }
};

// Plays a skeleton's animations on track 0 by the names the code knows, with calls at given
// times (game time) or at an animation's end. Its pending calls stop when it is disabled.
class UISkeletonAnimator : public engine::Component {
 public:
  engine::Handle<engine::SkeletonAnimation> skeleton;
  bool startDefaultAnimation = false;
  std::string DefaultAnimation;
  std::vector<AnimationEntry> animations;

  static void Reflect(engine::ClassBuilder<UISkeletonAnimator>& c);

  void PlayAnimation(const std::string& id) { PlayAnimation(id, false); }
  void PlayAnimation(const std::string& id, bool loop);
  void AddAnimation(const std::string& id) { AddAnimation(id, 0, false); }
  void AddAnimationLoop(const std::string& id) { AddAnimation(id, 0, true); }
  void AddAnimation(const std::string& id, float delay, bool loop);
  void PlayAnimation(const std::string& id, std::function<void()> action, float timeAction, bool loop);
  void AddAnimation(const std::string& id, std::function<void()> action, float timeAction, float delay, bool loop);
  void PlayAnimation(const std::string& id, std::function<void()> onEnd, bool loop);
  void AddAnimation(const std::string& id, std::function<void()> onEnd, float delay, bool loop);
  void ResetState();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::SkeletonAnimation* State();
  std::string Translate(const std::string& id);
  void Later(float seconds, std::function<void()> call);

  std::unordered_map<std::string, std::string> names_;
  bool mapped_ = false;
  int calls_ = 0;
};

}  // namespace game
