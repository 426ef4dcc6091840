#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one time line that plays as a single tween. Children are
// placed at times: Append after everything so far, Join with the last appended, Insert at a
// time. A child takes its start value when the sequence reaches it. Changes after the sequence
// started are refused. Callbacks fire when play passes their time going forwards.
class Sequence final : public Tween {
 public:
  Sequence() { ease = Ease::Linear; }
  bool Append(std::unique_ptr<Tween> tween);
  bool Join(std::unique_ptr<Tween> tween);
  bool Insert(float at, std::unique_ptr<Tween> tween);
  bool Prepend(std::unique_ptr<Tween> tween);
  bool AppendInterval(float seconds);
  bool PrependInterval(float seconds);
  bool AppendCallback(std::function<void()> call);
  bool InsertCallback(float at, std::function<void()> call);
  float Length() const { return length_; }
  // Children may still be added: it has not started.
  bool IsOpen() const;

 protected:
  void Startup() override;
  void Apply(float eased, int loop) override;
  void OnNewLoop(int loop) override;

 private:
  struct Item {
    float at = 0;
    std::unique_ptr<Tween> tween;
    std::function<void()> call;
    bool fired = false;
    bool dead = false;
  };
  void Shift(float by);
  static float ChildLength(const Tween& t);

  std::vector<Item> items_;
  std::vector<size_t> order_;  // items by start time
  float length_ = 0;
  float lastStart_ = 0;
};

// A handle to a sequence, with its building calls.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(Sequence* s) : TweenHandle(s) {}
  // The tween moves into the sequence; it must not have started nor belong to another one.
  SequenceHandle& Append(const TweenHandle& tween);
  SequenceHandle& Join(const TweenHandle& tween);
  SequenceHandle& Insert(float at, const TweenHandle& tween);
  SequenceHandle& Prepend(const TweenHandle& tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& PrependInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> call);
  SequenceHandle& InsertCallback(float at, std::function<void()> call);
  Sequence* GetSequence() const { return static_cast<Sequence*>(Get()); }

 private:
  std::unique_ptr<Tween> Take(const TweenHandle& child) const;
};

}  // namespace engine
