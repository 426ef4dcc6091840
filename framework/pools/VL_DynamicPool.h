#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Vorlund {

// A pool of reusable items of any type, with a capacity (active plus inactive items), items
// made in advance and four callbacks. It knows nothing of the engine: the owner decides what
// making, destroying, handing out and putting back mean.
//
// T must be default-constructible and comparable with ==; a default T is "nothing" (what Get
// returns when it fails).
template <class T>
class VL_DynamicPool {
 public:
  enum class GetResult { NewObjectCreated = 0, InactiveRecycled = 1, ActiveRecycled = 2, Failed = 3 };

  using CreateFunction = std::function<T()>;
  using ItemFunction = std::function<void(const T&)>;

  // A negative capacity makes a pool that holds nothing and hands out nothing.
  VL_DynamicPool(int32_t capacity, int32_t backlog, CreateFunction createFunction, ItemFunction destroyFunction,
                 ItemFunction onGet = {}, ItemFunction onRecycle = {}) {
    if (capacity < 0) return;
    usable_ = true;
    capacity_ = capacity;
    createFunction_ = std::move(createFunction);
    destroyFunction_ = std::move(destroyFunction);
    onGet_ = std::move(onGet);
    onRecycle_ = std::move(onRecycle);
    const int32_t made = std::min(capacity, backlog);
    for (int32_t i = 0; i < made; ++i) {
      T item = createFunction_ ? createFunction_() : T{};
      inactives_.push_back(item);
      if (onRecycle_) onRecycle_(item);
    }
  }
  VL_DynamicPool(const VL_DynamicPool&) = delete;
  VL_DynamicPool& operator=(const VL_DynamicPool&) = delete;

  int32_t Count() const { return static_cast<int32_t>(actives_.size() + inactives_.size()); }
  int32_t ActivesCount() const { return static_cast<int32_t>(actives_.size()); }
  int32_t InactivesCount() const { return static_cast<int32_t>(inactives_.size()); }
  int32_t Capacity() const { return capacity_; }
  bool IsFull() const { return Count() == capacity_; }
  // Copies, oldest first / in the order they were put back.
  std::vector<T> Actives() const { return actives_; }
  std::vector<T> Inactives() const { return inactives_; }
  bool AllowRecyclingActiveObjectsWhenFull() const { return allowRecyclingActiveObjectsWhenFull_; }
  void SetAllowRecyclingActiveObjectsWhenFull(bool allow) { allowRecyclingActiveObjectsWhenFull_ = allow; }

  T Get() {
    GetResult ignored;
    return Get(ignored);
  }

  // The most recently recycled item, else a new one while there is room, else (when allowed)
  // the item handed out longest ago, which goes straight to its next user without onRecycle.
  T Get(GetResult& result) {
    result = GetResult::Failed;
    if (!usable_) return T{};
    T item{};
    if (!inactives_.empty()) {
      item = inactives_.back();
      inactives_.pop_back();
      result = GetResult::InactiveRecycled;
    } else if (Count() < capacity_) {
      item = createFunction_ ? createFunction_() : T{};
      result = GetResult::NewObjectCreated;
    } else if (allowRecyclingActiveObjectsWhenFull_ && !actives_.empty()) {
      // A pool of capacity 0 has nothing to take back: it fails like a full pool without recycling.
      item = actives_.front();
      actives_.erase(actives_.begin());
      result = GetResult::ActiveRecycled;
    } else {
      return T{};
    }
    actives_.push_back(item);
    if (onGet_) onGet_(item);
    return item;
  }

  // Only active items go back. The item is inactive before onRecycle runs, so an onRecycle that
  // leads back here (deactivating a scene object) finds nothing to do.
  void Recycle(const T& o) {
    auto it = std::find(actives_.begin(), actives_.end(), o);
    if (it == actives_.end()) return;
    T item = *it;
    actives_.erase(it);
    inactives_.push_back(item);
    if (onRecycle_) onRecycle_(item);
  }

  // Newest first. Items handed out again by a callback meanwhile stay out.
  void RecycleAll() {
    const std::vector<T> snapshot = actives_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) Recycle(*it);
  }

  void Remove(const T& o) {
    std::vector<T>* list = nullptr;
    if (std::find(inactives_.begin(), inactives_.end(), o) != inactives_.end())
      list = &inactives_;
    else if (std::find(actives_.begin(), actives_.end(), o) != actives_.end())
      list = &actives_;
    if (!list) return;
    T item = o;
    if (destroyFunction_) destroyFunction_(item);
    // Looked up again: the destroy callback may have changed the lists.
    if (auto it = std::find(list->begin(), list->end(), item); it != list->end()) list->erase(it);
  }

  // Destroys every item, actives first. The lists are emptied before the callbacks run, so a
  // callback that reaches back into the pool sees it empty.
  void Clear() {
    std::vector<T> actives = std::move(actives_);
    std::vector<T> inactives = std::move(inactives_);
    actives_.clear();
    inactives_.clear();
    if (!destroyFunction_) return;
    for (const T& item : actives) destroyFunction_(item);
    for (const T& item : inactives) destroyFunction_(item);
  }

 private:
  bool usable_ = false;
  int32_t capacity_ = 0;
  CreateFunction createFunction_;
  ItemFunction destroyFunction_;
  ItemFunction onGet_;
  ItemFunction onRecycle_;
  std::vector<T> actives_;
  std::vector<T> inactives_;
  bool allowRecyclingActiveObjectsWhenFull_ = true;
};

}  // namespace Vorlund
