#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The running members of a service (bodies, animators, canvases...), in the order they joined,
// so every walk visits them in the same order. Members may leave or join while the list is
// walked: a leaver is skipped from then on, a joiner is visited from the next walk.
template <class T>
class EnabledList {
 public:
  void Add(T* item) {
    if (item && !Contains(item)) items_.push_back(item);
  }
  void Remove(const T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    if (walking_ > 0) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }
  bool Contains(const T* item) const { return item && std::find(items_.begin(), items_.end(), item) != items_.end(); }

  template <class F>
  void ForEach(F&& f) {
    ++walking_;
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i)
      if (T* t = items_[i]) f(*t);
    if (--walking_ == 0 && holes_) {
      std::erase(items_, nullptr);
      holes_ = false;
    }
  }
  // The members now, in order.
  std::vector<T*> Snapshot() const {
    std::vector<T*> out;
    out.reserve(items_.size());
    for (T* t : items_)
      if (t) out.push_back(t);
    return out;
  }
  size_t Size() const { return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [](T* t) { return t; })); }
  bool Empty() const { return Size() == 0; }

 private:
  std::vector<T*> items_;
  int walking_ = 0;
  bool holes_ = false;
};

}  // namespace engine
