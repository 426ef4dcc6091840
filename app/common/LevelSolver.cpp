#include "app/common/LevelSolver.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "app/common/LevelPlayer.h"
#include "engine/core/World.h"

namespace app {
namespace {

using List = std::vector<game::Direction>;

// 64-bit FNV-1a of a board's text: positions are told apart by it, not by the text itself.
uint64_t BoardHash(const std::string& board) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : board) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

struct Candidate {
  List swipes;
  bool played = false;
  LevelOutcome outcome = LevelOutcome::Unfinished;
  uint64_t board = 0;
  std::string error;
};

// The search's shared list of candidates. Candidates are played in any order on any thread
// but taken into account strictly in list order, and a list's children join the list only
// then: so the list is ordered by length, and the answer is the first winning list in that
// order, whatever the threads' timing.
class Search {
 public:
  explicit Search(int maxMoves) : maxMoves_(maxMoves) {
    for (int d = 0; d < 4; ++d) candidates_.push_back({List{static_cast<game::Direction>(d)}});
  }

  // The next candidate to play, or -1 when the search is over.
  long Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return over_ || next_ < candidates_.size(); });
    if (over_) return -1;
    return static_cast<long>(next_++);
  }
  List Swipes(long i) {
    std::lock_guard lock(mutex_);
    return candidates_[static_cast<size_t>(i)].swipes;
  }
  void Played(long i, LevelOutcome outcome, uint64_t board, std::string error) {
    std::lock_guard lock(mutex_);
    Candidate& c = candidates_[static_cast<size_t>(i)];
    c.played = true;
    c.outcome = outcome;
    c.board = board;
    c.error = std::move(error);
    TakeIntoAccount();
    changed_.notify_all();
  }
  void Finish(SolveResult& result) {
    result.plays = plays_;
    result.error = error_;
    result.solution = solution_;
  }

 private:
  // Walks the played candidates in list order from where it stopped.
  void TakeIntoAccount() {
    while (!over_ && done_ < candidates_.size() && candidates_[done_].played) {
      Candidate& c = candidates_[done_++];
      ++plays_;
      const int depth = static_cast<int>(c.swipes.size());
      if (!c.error.empty()) {
        error_ = c.error;
        over_ = true;
      } else if (c.outcome == LevelOutcome::Won) {
        solution_ = c.swipes;
        over_ = true;
      } else if (c.outcome == LevelOutcome::Unfinished && depth < maxMoves_ && seen_.insert({depth, c.board}).second) {
        // Lists that lose are not extended, nor a second list leaving the same board after the
        // same number of moves.
        for (int d = 0; d < 4; ++d) {
          List longer = c.swipes;
          longer.push_back(static_cast<game::Direction>(d));
          candidates_.push_back({std::move(longer)});
        }
      }
      c.swipes.shrink_to_fit();
    }
    if (done_ == candidates_.size()) over_ = true;  // nothing left to try
  }

  struct SeenHash {
    size_t operator()(const std::pair<int, uint64_t>& p) const { return std::hash<uint64_t>()(p.second * 31 + p.first); }
  };

  const int maxMoves_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Candidate> candidates_;
  size_t next_ = 0;  // the next to hand out
  size_t done_ = 0;  // the next to take into account
  bool over_ = false;
  int plays_ = 0;
  std::string error_;
  List solution_;
  std::unordered_set<std::pair<int, uint64_t>, SeenHash> seen_;
};

}  // namespace

SolveResult SolveLevel(const std::function<std::unique_ptr<engine::World>()>& makeWorld, int level, int maxMoves,
                       unsigned threads) {
  SolveResult result;
  if (maxMoves < 1) return result;
  Search search(maxMoves);
  auto work = [&] {
    for (long i; (i = search.Take()) >= 0;) {
      const List swipes = search.Swipes(i);
      std::unique_ptr<engine::World> world = makeWorld();
      LevelPlayer player(*world);
      std::string error;
      bool ok = player.Start(level, error);
      for (size_t s = 0; ok && s < swipes.size() && player.Outcome() == LevelOutcome::Unfinished; ++s)
        if (!player.Swipe(swipes[s], error)) {
          error = "swipe " + std::to_string(s + 1) + " (" + game::DirectionExtensions::Letter(swipes[s]) + "): " + error;
          ok = false;
        }
      const uint64_t board = ok && player.Outcome() == LevelOutcome::Unfinished ? BoardHash(player.Board()) : 0;
      search.Played(i, player.Outcome(), board, ok ? std::string() : error);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  search.Finish(result);
  return result;
}

}  // namespace app
