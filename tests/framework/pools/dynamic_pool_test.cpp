/*
 * Checks the bookkeeping of the generic pool with plain integers. An item is either active or
 * inactive, and the two together are limited by the capacity. Get prefers an inactive item, then a
 * new one, then the oldest active one; Recycle moves items back. The recorder numbers the items
 * and logs the callbacks, so both the choice and the order can be read off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/pools/VL_DynamicPool.h"

namespace dynamic_pool_test {

using Vorlund::VL_DynamicPool;
using Pool = VL_DynamicPool<int>;
using Result = Pool::GetResult;

// Items are numbered 1, 2, 3... as they are made; every callback is written down.
struct Recorder {
  int made = 0;
  std::vector<std::string> calls;
  std::function<void(int)> onRecycleExtra;

  // The callbacks hold a pointer to this recorder, so it has to outlive the pool; the tests
  // declare it first.
  Pool Make(int capacity, int backlog) {
    return Pool(
        capacity, backlog, [this] { return ++made; },
        [this](const int& i) { calls.push_back("destroy " + std::to_string(i)); },
        [this](const int& i) { calls.push_back("get " + std::to_string(i)); },
        [this](const int& i) {
          calls.push_back("recycle " + std::to_string(i));
          if (onRecycleExtra) onRecycleExtra(i);
        });
  }
};

// Of the 5 asked for, 3 fit. Each is passed to the recycle callback as it is parked, and inactive
// items count towards IsFull.
TEST(VLDynamicPool, BacklogIsCappedByCapacityAndParkedInactive) {
  Recorder r;
  Pool pool = r.Make(3, 5);
  EXPECT_EQ(r.made, 3);
  EXPECT_EQ(pool.InactivesCount(), 3);
  EXPECT_EQ(pool.ActivesCount(), 0);
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_TRUE(pool.IsFull());
  EXPECT_EQ(r.calls, (std::vector<std::string>{"recycle 1", "recycle 2", "recycle 3"}));
}

// Inactive items form a stack. After recycling 1 and then 3, Get returns 3, then 1, and makes item
// 4 once the stack is empty.
TEST(VLDynamicPool, GetReusesTheMostRecentlyRecycledBeforeMakingNew) {
  Recorder r;
  Pool pool = r.Make(5, 0);
  Result result;
  EXPECT_EQ(pool.Get(result), 1);
  EXPECT_EQ(result, Result::NewObjectCreated);
  pool.Get();
  pool.Get();
  pool.Recycle(1);
  pool.Recycle(3);
  EXPECT_EQ(pool.Inactives(), (std::vector<int>{1, 3}));
  EXPECT_EQ(pool.Get(result), 3);
  EXPECT_EQ(result, Result::InactiveRecycled);
  EXPECT_EQ(pool.Get(result), 1);
  EXPECT_EQ(result, Result::InactiveRecycled);
  EXPECT_EQ(pool.Get(result), 4);
  EXPECT_EQ(result, Result::NewObjectCreated);
  // Item 2 was never returned and stays in front as the oldest; reused items join at the back.
  EXPECT_EQ(pool.Actives(), (std::vector<int>{2, 3, 1, 4}));
}

// Actives are kept oldest first, so item 1 is taken from the front and moves to the back.
TEST(VLDynamicPool, AFullPoolHandsOutItsOldestActiveOrFailsWhenNotAllowed) {
  Recorder r;
  Pool pool = r.Make(2, 0);
  pool.Get();  // A = 1
  pool.Get();  // B = 2
  r.calls.clear();
  Result result;
  EXPECT_EQ(pool.Get(result), 1);
  EXPECT_EQ(result, Result::ActiveRecycled);
  EXPECT_EQ(pool.Actives(), (std::vector<int>{2, 1}));
  EXPECT_EQ(r.calls, (std::vector<std::string>{"get 1"}));  // straight to its next user: no recycle

  pool.SetAllowRecyclingActiveObjectsWhenFull(false);
  r.calls.clear();
  // Failure returns a value-initialised item, which is 0 for int and null for a pool of pointers.
  EXPECT_EQ(pool.Get(result), 0);
  EXPECT_EQ(result, Result::Failed);
  EXPECT_EQ(pool.Actives(), (std::vector<int>{2, 1}));
  EXPECT_EQ(pool.InactivesCount(), 0);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(r.made, 2);
}

TEST(VLDynamicPool, RecycleTakesBackOnlyActiveItemsAndOnlyOnce) {
  Recorder r;
  Pool pool = r.Make(4, 0);
  pool.Get();
  pool.Get();
  // The scene-object pool deactivates in onRecycle, and deactivation recycles again.
  r.onRecycleExtra = [&](int i) { pool.Recycle(i); };
  // The item must leave the active list before the callback runs. The nested Recycle then finds
  // nothing to do, and "recycle 1" is logged once instead of recursing without end.
  pool.Recycle(1);
  pool.Recycle(1);   // already inactive
  pool.Recycle(42);  // never from this pool
  EXPECT_EQ(r.calls, (std::vector<std::string>{"get 1", "get 2", "recycle 1"}));
  EXPECT_EQ(pool.Inactives(), (std::vector<int>{1}));
  EXPECT_EQ(pool.Actives(), (std::vector<int>{2}));
}

// Newest first also settles reuse: item 1 ends on top of the stack and is the next one handed out.
TEST(VLDynamicPool, RecycleAllGoesNewestFirst) {
  Recorder r;
  Pool pool = r.Make(4, 0);
  for (int i = 0; i < 3; ++i) pool.Get();
  r.calls.clear();
  pool.RecycleAll();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"recycle 3", "recycle 2", "recycle 1"}));
  EXPECT_EQ(pool.Inactives(), (std::vector<int>{3, 2, 1}));
}

TEST(VLDynamicPool, RemoveAndClearDestroyThroughTheCallback) {
  Recorder r;
  Pool pool = r.Make(5, 0);
  for (int i = 0; i < 4; ++i) pool.Get();
  // Parks item 2, so Remove is tried on one inactive and one active item.
  pool.Recycle(2);
  r.calls.clear();
  pool.Remove(2);  // inactive
  pool.Remove(3);  // active
  pool.Remove(9);  // not from this pool
  EXPECT_EQ(r.calls, (std::vector<std::string>{"destroy 2", "destroy 3"}));
  EXPECT_EQ(pool.Count(), 2);

  // Leaves 1 active and 4 inactive, one of each for Clear.
  pool.Recycle(4);
  r.calls.clear();
  pool.Clear();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"destroy 1", "destroy 4"}));  // actives, then inactives
  EXPECT_EQ(pool.Count(), 0);
}

// A pool that cannot hold anything must fail quietly: neither the backlog of 3 nor Get makes an
// item.
TEST(VLDynamicPool, NegativeOrZeroCapacityHandsOutNothing) {
  Recorder r;
  Pool unusable = r.Make(-1, 3);
  Result result;
  EXPECT_EQ(unusable.Get(result), 0);
  EXPECT_EQ(result, Result::Failed);
  EXPECT_EQ(r.made, 0);
  // Item 1 was never made, so this must be ignored; the empty call log at the end confirms it.
  unusable.Recycle(1);
  unusable.Clear();
  EXPECT_EQ(unusable.Count(), 0);

  Pool empty = r.Make(0, 0);
  EXPECT_EQ(empty.Get(result), 0);
  EXPECT_EQ(result, Result::Failed);
  // With capacity 0 a pool is full and empty at once.
  EXPECT_TRUE(empty.IsFull());
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace dynamic_pool_test
