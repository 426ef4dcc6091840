#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

template <class T>
class ClassBuilder;

// A bone's pose at a moment of an animation, relative to its rest pose: moved by (x, y),
// turned by rotation degrees, scaled and faded. Between keys of a bone the pose is blended
// linearly; before the first and after the last it holds.
struct SkeletonKey {
  std::string bone;  // a descendant of the skeleton's object, by path
  float time = 0;
  float x = 0, y = 0, rotation = 0, scale = 1, alpha = 1;
  template <class B>
  static void Reflect(B& b) {
    b.Field("bone", &SkeletonKey::bone)
        .Field("time", &SkeletonKey::time)
        .Field("x", &SkeletonKey::x)
        .Field("y", &SkeletonKey::y)
        .Field("rotation", &SkeletonKey::rotation)
        .Field("scale", &SkeletonKey::scale)
        .Field("alpha", &SkeletonKey::alpha);
  }
};

struct SkeletonAnimationInfo {
  std::string name;
  float duration = 1;  // seconds
  std::vector<SkeletonKey> keys;  // in time order per bone
  template <class B>
  static void Reflect(B& b) {
    b.Field("name", &SkeletonAnimationInfo::name)
        .Field("duration", &SkeletonAnimationInfo::duration)
        .Field("keys", &SkeletonAnimationInfo::keys);
  }
};

// A 2D skeleton as the game sees it: its named animations, their lengths and the keys that pose
// its bones (interface parts under the skeleton's object), and the picture a front end shows.
//   {"type": "SkeletonData", "image": "ui/chest.png",
//    "animations": [{"name": "Idle", "duration": 1.2},
//                   {"name": "Open", "duration": 0.5, "keys": [{"bone": "Lid", "time": 0.5, "y": 30}]}]}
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
