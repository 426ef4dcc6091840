#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

template <class T>
class ClassBuilder;

struct SkeletonAnimationInfo {
  std::string name;
  float duration = 1;  // seconds
  template <class B>
  static void Reflect(B& b) {
    b.Field("name", &SkeletonAnimationInfo::name).Field("duration", &SkeletonAnimationInfo::duration);
  }
};

// A 2D skeleton as the game sees it: its named animations and their lengths, and the picture a
// renderer front end shows for it.
//   {"type": "SkeletonData", "image": "ui/chest.png",
//    "animations": [{"name": "Idle", "duration": 1.2}, {"name": "Open", "duration": 0.5}]}
class SkeletonData : public Asset {
 public:
  std::string image;
  std::vector<SkeletonAnimationInfo> animations;

  static void Reflect(ClassBuilder<SkeletonData>& c);
  const SkeletonAnimationInfo* FindAnimation(std::string_view name) const;

 protected:
  void OnLoaded(LoadContext& context) override;
};

}  // namespace engine
