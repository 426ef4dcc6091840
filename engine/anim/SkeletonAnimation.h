#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ResponseList.h"

namespace engine {

template <class T>
class ClassBuilder;
class SkeletonData;
struct SkeletonAnimationInfo;

// One animation set or queued on a track. Handles to it read empty once it has ended and the
// track let go of it.
class TrackEntry : public Lifetimed {
 public:
  const std::string& Animation() const { return animation_; }
  int Track() const { return track_; }
  bool Loop() const { return loop_; }
  float Duration() const { return duration_; }
  // Seconds played (it keeps counting while a finished animation holds its last pose).
  float TrackTime() const { return trackTime_; }
  // Seconds before it plays: for a queued entry, counted from the start of the one before it.
  float Delay() const { return delay_; }
  bool IsComplete() const { return trackTime_ >= duration_; }
  float timeScale = 1;

  std::function<void(TrackEntry&)> onStart;     // it became the current entry of its track
  std::function<void(TrackEntry&)> onComplete;  // it reached its end (each loop, when looping)
  std::function<void(TrackEntry&)> onEnd;       // it was replaced or cleared

 private:
  friend class SkeletonAnimation;
  std::string animation_;
  int track_ = 0;
  bool loop_ = false;
  float duration_ = 0;
  float trackTime_ = 0;
  float delay_ = 0;
  bool completed_ = false;
};

// Stands in for a 2D skeletal-animation runtime: tracks of named animations, each playing one
// at a time with a queue behind it. Set replaces what a track plays (and drops its queue);
// Add queues after the last entry: with a delay above 0 it starts that many seconds after the
// previous entry started, otherwise at the previous entry's end plus the (negative) delay. A
// non-looping animation holds its end until something replaces it. Durations and bone keys come
// from the SkeletonData: what track 0 plays poses the bones each step (bones it does not key
// go back to rest).
class SkeletonAnimation : public Component {
 public:
  SkeletonData* skeletonData = nullptr;
  std::string startingAnimation;  // set on track 0 when the component awakes
  bool startingLoop = false;
  float timeScale = 1;
  bool unscaledTime = false;
  // Every completion on any track, with the animation's name.
  ResponseList<std::string> onComplete;

  static void Reflect(ClassBuilder<SkeletonAnimation>& c);

  // Unknown animation names are reported in the log and give an empty handle.
  Handle<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  Handle<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
  Handle<TrackEntry> GetCurrent(int track) const;
  // The name of what the track plays now; empty when nothing.
  std::string CurrentAnimation(int track) const;
  size_t QueuedCount(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  // One step of the clock; called by the world's animation system.
  void Advance(float dt);
  // The fade the current pose gives a bone object (1 for anything that is not a keyed bone).
  float BoneAlpha(const Object& bone) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::deque<std::unique_ptr<TrackEntry>> queue;
  };
  enum class EventKind { Start, Complete, End };
  std::unique_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
  Track* GetTrack(int track, bool make);
  void Replace(Track& track, std::unique_ptr<TrackEntry> next);
  void Queue(EventKind kind, TrackEntry& entry);
  void Flush();
  void Pose();

  struct Bone {
    Handle<Object> object;
    std::string path;
    glm::vec2 applied{0};  // the offset last added to its position (the layout owns the rest)
    glm::quat restRotation{1, 0, 0, 0};
    glm::vec3 restScale{1};
    float alpha = 1;
    float turned = 0;                     // the key rotation of the last pose
    glm::quat turnedRotation{1, 0, 0, 0};  // and the rotation it gave
    bool posed = false;
  };
  Bone* FindBone(const std::string& path);
  // For the animation posed last: each key's bone (an index into bones_; -1 for none) and
  // whether it is its bone's first key, found once per animation rather than every frame.
  struct PosePlan {
    const SkeletonAnimationInfo* info = nullptr;
    const SkeletonData* data = nullptr;
    std::vector<int> bone;
    std::vector<bool> first;
  };
  struct Target {
    glm::vec2 offset{0};
    float rotation = 0, scale = 1, alpha = 1;
  };
  PosePlan plan_;
  std::vector<Target> targets_;  // one per bone, reused

  std::vector<Track> tracks_;
  std::vector<Bone> bones_;
  std::vector<std::pair<EventKind, TrackEntry*>> events_;
  std::vector<std::unique_ptr<TrackEntry>> ended_;  // kept until their events are heard
  bool flushing_ = false;
};

}  // namespace engine
