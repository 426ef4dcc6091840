#include "game/solve/Solver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include "game/solve/LevelCopy.h"

namespace game {
namespace {

using SolveSwipes = std::vector<Direction>;
using SolveClock = std::chrono::steady_clock;

// One swipe played on a copy of a position.
struct SolvePlayed {
  PlayOutcome outcome = PlayOutcome::Unfinished;
  uint64_t board = 0;
  std::unique_ptr<LevelCopy> position;  // kept while it may be searched on from
  std::string error;
};

// A position to search on from, and its four swipes once played.
struct SolveNode {
  SolveSwipes swipes;
  std::unique_ptr<LevelCopy> position;  // null for the start, which is only copied
  bool played = false;
  SolvePlayed children[4];
};

struct SolveSeen {
  size_t depth;
  uint64_t board;
  bool operator==(const SolveSeen&) const = default;
};
struct SolveSeenHash {
  size_t operator()(const SolveSeen& k) const { return std::hash<uint64_t>()(k.board * 31 + k.depth); }
};

// The search's shared list of positions. Positions are searched from in any order on any
// thread, but their swipes are taken into account strictly in list order, and a position joins
// the list only then: so the list is ordered by length and the answer is the first win in that
// order, whatever the threads' timing.
class SolveSearch {
 public:
  SolveSearch(const LevelCopy& start, const SolveOptions& options)
      : start_(start), maxMoves_(static_cast<size_t>(options.maxMoves)) {
    if (options.timeLimitSeconds > 0)
      deadline_ = SolveClock::now() + std::chrono::duration_cast<SolveClock::duration>(std::chrono::duration<double>(options.timeLimitSeconds));
    nodes_.emplace_back();
  }

  void Work() {
    std::vector<std::unique_ptr<LevelCopy>> spares;  // copies done with, their worlds ready to take others
    for (SolveNode* taken; (taken = Take(spares));) {
      SolveNode& node = *taken;  // a deque's elements stay where they are as it grows
      const LevelCopy& from = node.position ? *node.position : start_;
      const bool last = node.swipes.size() + 1 >= maxMoves_;  // its positions are not searched on from
      for (int d = 0; d < 4; ++d) {
        SolvePlayed& played = node.children[d];
        if (d == 3 && node.position) {
          played.position = std::move(node.position);
        } else {
          std::unique_ptr<LevelCopy> spare;
          if (!spares.empty()) {
            spare = std::move(spares.back());
            spares.pop_back();
          }
          played.position = from.Copy(&played.error, std::move(spare));
        }
        if (!played.position) continue;
        if (!played.position->Swipe(static_cast<Direction>(d), &played.error)) {
          played.error = std::string("swipe ") + DirectionExtensions::Letter(static_cast<Direction>(d)) + " after " +
                         std::to_string(node.swipes.size()) + ": " + played.error;
          played.position.reset();
          continue;
        }
        played.outcome = played.position->Outcome();
        if (played.outcome == PlayOutcome::Unfinished) played.board = played.position->BoardHash();
        // A decided position, or a last swipe's, is not searched on from: its world takes
        // another copy.
        if (played.outcome != PlayOutcome::Unfinished || last) spares.push_back(std::move(played.position));
      }
      node.position.reset();
      Finished(node, spares);
    }
    // Once the search is over every thread takes down copies left over, not the caller alone.
    while (std::unique_ptr<LevelCopy> left = LeftOver()) left.reset();
  }

  SolveAnswer Answer() {
    std::lock_guard lock(mutex_);
    answer_.plays = plays_;
    return answer_;
  }

 private:
  // The next position to search on from, or null when the search is over; spares gets a few
  // copies done with.
  SolveNode* Take(std::vector<std::unique_ptr<LevelCopy>>& spares) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return over_ || next_ < nodes_.size(); });
    if (!over_ && deadline_ && SolveClock::now() > *deadline_) {
      answer_.status = SolveStatus::TimedOut;
      Over();
    }
    if (over_) return nullptr;
    while (spares.size() < 3 && !spares_.empty()) {
      spares.push_back(std::move(spares_.back()));
      spares_.pop_back();
    }
    return &nodes_[next_++];
  }

  void Finished(SolveNode& node, std::vector<std::unique_ptr<LevelCopy>>& spares) {
    std::lock_guard lock(mutex_);
    node.played = true;
    for (auto& spare : spares) Spare(std::move(spare));
    spares.clear();
    TakeIntoAccount();
    changed_.notify_all();
  }

  // A copy no thread will use again, once the search is over: a spare, or the position of a
  // listed node never handed out.
  std::unique_ptr<LevelCopy> LeftOver() {
    std::lock_guard lock(mutex_);
    if (!over_) return nullptr;
    std::unique_ptr<LevelCopy> left;
    if (!spares_.empty()) {
      left = std::move(spares_.back());
      spares_.pop_back();
      return left;
    }
    for (cleared_ = std::max(cleared_, next_); !left && cleared_ < nodes_.size(); ++cleared_)
      left = std::move(nodes_[cleared_].position);
    return left;
  }

  // Keeps a settled copy done with for its world, a few at most.
  void Spare(std::unique_ptr<LevelCopy> copy) {
    if (copy && spares_.size() < kSpares) spares_.push_back(std::move(copy));
  }

  void Over() {
    over_ = true;
    changed_.notify_all();
  }

  // Walks the searched positions in list order from where it stopped.
  void TakeIntoAccount() {
    while (!over_ && done_ < nodes_.size() && nodes_[done_].played) {
      SolveNode& node = nodes_[done_++];
      const size_t depth = node.swipes.size() + 1;
      for (int d = 0; d < 4 && !over_; ++d) {
        SolvePlayed& played = node.children[d];
        ++plays_;
        if (!played.error.empty()) {
          answer_.status = SolveStatus::Failed;
          answer_.error = played.error;
          Over();
        } else if (played.outcome == PlayOutcome::Won) {
          answer_.status = SolveStatus::Won;
          answer_.solution = node.swipes;
          answer_.solution.push_back(static_cast<Direction>(d));
          Over();
        } else if (played.position && seen_.insert({depth, played.board}).second) {
          // Lists that lose are not searched on from, nor a second list leaving the same board
          // after as many swipes.
          SolveNode& next = nodes_.emplace_back();
          next.swipes = node.swipes;
          next.swipes.push_back(static_cast<Direction>(d));
          next.position = std::move(played.position);
        }
        Spare(std::move(played.position));
      }
      for (SolvePlayed& played : node.children) played.position.reset();
      node.swipes = {};
    }
    if (done_ == nodes_.size()) Over();  // nothing left to try: no win within the moves
  }

  const LevelCopy& start_;
  const size_t maxMoves_;
  std::optional<SolveClock::time_point> deadline_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<SolveNode> nodes_;
  size_t next_ = 0;  // the next to hand out
  size_t done_ = 0;  // the next to take into account
  size_t cleared_ = 0;  // the next whose position LeftOver takes, once over
  bool over_ = false;
  int plays_ = 0;
  SolveAnswer answer_;
  std::unordered_set<SolveSeen, SolveSeenHash> seen_;
  static constexpr size_t kSpares = 256;
  std::vector<std::unique_ptr<LevelCopy>> spares_;
};

}  // namespace

SolveAnswer Solve(const LevelCopy& start, const SolveOptions& options) {
  if (options.maxMoves < 1) return {};
  SolveSearch search(start, options);
  unsigned threads = std::max(1u, options.threads);
#ifdef __EMSCRIPTEN__
  threads = 1;  // the browser build has no threads
#endif
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back([&] { search.Work(); });
  search.Work();
  for (auto& t : pool) t.join();
  return search.Answer();
}

}  // namespace game
