#include "app/common/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_set>

#include "app/common/LevelPlayer.h"
#include "engine/core/World.h"

namespace app {

SolveResult SolveLevel(const std::function<std::unique_ptr<engine::World>()>& makeWorld, int level, int maxMoves,
                       unsigned threads) {
  using List = std::vector<game::Direction>;
  SolveResult result;
  std::vector<List> frontier{List{}};
  for (int depth = 1; depth <= maxMoves && !frontier.empty(); ++depth) {
    // 1. Every list of the frontier, one swipe longer.
    std::vector<List> candidates;
    for (const List& list : frontier)
      for (int d = 0; d < 4; ++d) {
        candidates.push_back(list);
        candidates.back().push_back(static_cast<game::Direction>(d));
      }

    // 2. Each played on its own world; worlds share nothing, so they run side by side.
    std::vector<LevelRun> runs(candidates.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t i; (i = next++) < candidates.size();) {
        std::unique_ptr<engine::World> world = makeWorld();
        runs[i] = PlayLevel(*world, level, candidates[i]);
      }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    result.plays += static_cast<int>(candidates.size());

    // 3. The first win in list order is the answer; unfinished lists with a new board go on.
    std::vector<List> unfinished;
    std::unordered_set<std::string> boards;
    for (size_t i = 0; i < candidates.size(); ++i) {
      const LevelRun& run = runs[i];
      if (!run.error.empty()) {
        result.error = run.error;
        return result;
      }
      if (run.outcome == LevelOutcome::Won) {
        result.solution = candidates[i];
        return result;
      }
      if (run.outcome == LevelOutcome::Unfinished && boards.insert(run.boards.back()).second)
        unfinished.push_back(candidates[i]);
    }
    frontier = std::move(unfinished);
  }
  return result;
}

}  // namespace app
