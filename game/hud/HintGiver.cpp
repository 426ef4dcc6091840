/*
 * Answers a hint request by solving a copy of the current level and showing the first swipe of the
 * win found. OpenOffer shows the choice, and Reveal copies the level and starts the search, on
 * another thread except under Emscripten, where it runs inside the call. Update polls for the
 * result, hands it to ShowAnswer, and hides it once the army's move count differs from the one
 * noted in Reveal. The copy must live until the search ends, so position_ is let go only after
 * that.
 */
#include "game/hud/HintGiver.h"

#include <algorithm>
#include <thread>

#include "engine/core/FindInScenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "game/board/Cell.h"
#include "game/pieces/SoldierPiece.h"
#include "game/solve/LevelCopy.h"
#include "game/turns/PlayerArmy.h"

namespace game {
using namespace DirectionExtensions;

// Turns the solver's answer into a hint, working from its arguments alone so that it can run on
// the search thread. A win with no swipes in it has nothing to suggest and counts as NotFound, as
// do a timeout and a failure.
Hint HintFrom(const LevelCopy& position, const SolveOptions& options) {
  Hint hint;
  const SolveAnswer found = Solve(position, options);
  switch (found.status) {
    case SolveStatus::Won:
      hint.kind = found.solution.empty() ? Hint::Kind::NotFound : Hint::Kind::Swipe;
      if (!found.solution.empty()) hint.swipe = found.solution.front();
      hint.winLength = static_cast<int>(found.solution.size());
      break;
    case SolveStatus::NoWin: hint.kind = Hint::Kind::NoWin; break;
    case SolveStatus::TimedOut:
    case SolveStatus::Failed: hint.kind = Hint::Kind::NotFound; break;
  }
  return hint;
}

unsigned HintThreads() {
#ifdef __EMSCRIPTEN__
  return 1;
#else
  // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, and 16
  // cores give 4.
  return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
#endif
}

void HintGiver::Reflect(engine::ClassBuilder<HintGiver>& c) {
  c.Field("offer", &HintGiver::offer)
      .Field("answer", &HintGiver::answer)
      .Field("answerText", &HintGiver::answerText)
      .Field("restartButton", &HintGiver::restartButton)
      .Field("restartRequest", &HintGiver::restartRequest)
      .Field("arrowMaterial", &HintGiver::arrowMaterial)
      .Field("maxMoves", &HintGiver::maxMoves)
      .Field("timeLimitSeconds", &HintGiver::timeLimitSeconds)
      .Method("OpenOffer", &HintGiver::OpenOffer)
      .Method("CloseOffer", &HintGiver::CloseOffer)
      .Method("Reveal", &HintGiver::Reveal)
      .Method("Restart", &HintGiver::Restart);
}

PlayerArmy* HintGiver::Army() const { return engine::FindInLoadedScenes<PlayerArmy>(GetWorld()); }

void HintGiver::OpenOffer() {
  // A hint is for a position waiting for a swipe.
  const PlayerArmy* army = Army();
  if (engine::Object* o = offer.Get(); o && army && army->WaitingForMove() && !Thinking()) o->SetActive(true);
}

void HintGiver::CloseOffer() {
  if (engine::Object* o = offer.Get()) o->SetActive(false);
}

void HintGiver::Reveal() {
  // Comes before the Thinking test so the offer closes even when a search is already running.
  CloseOffer();
  if (Thinking()) return;
  std::string error;
  std::unique_ptr<LevelCopy> copy = LevelCopy::OfCurrentLevel(GetWorld(), &error);
  if (!copy) {
    // A default Hint has kind NoPosition, which shows "Hints wait for your turn".
    ShowAnswer(Hint{});
    return;
  }
  position_ = std::move(copy);
  SolveOptions options;
  options.maxMoves = maxMoves;
  options.timeLimitSeconds = timeLimitSeconds;
  const PlayerArmy* army = Army();
  // Noted before the search starts: if a swipe is played meanwhile, Update shows the late answer
  // and hides it again in the same call.
  shownAtMoves_ = army && army->playerMoves ? army->playerMoves->Value() : 0;
#ifdef __EMSCRIPTEN__
  options.threads = 1;
  ShowAnswer(HintFrom(*position_, options));
  position_.reset();
#else
  // The copy is a world of its own: the search reads nothing of this one.
  options.threads = HintThreads();
  // The lambda holds its own shared reference to the copy and takes the options by value, so the
  // search uses no member of this component.
  pending_ = std::async(std::launch::async, [copy = position_, options] { return HintFrom(*copy, options); });
  if (engine::Object* a = answer.Get()) a->SetActive(true);
  if (engine::Object* r = restartButton.Get()) r->SetActive(false);
  if (engine::Text* t = answerText.Get()) t->SetText("Thinking...");
#endif
}

void HintGiver::Update() {
  // A zero wait only polls, so the frame is not held up while the search runs.
  if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    // get() leaves pending_ invalid, which makes Thinking() false again and allows the next offer.
    const Hint hint = pending_.get();
    position_.reset();
    ShowAnswer(hint);
  }
  // A swipe played (or a level left) ends the hint's turn.
  if (shown_) {
    const PlayerArmy* army = Army();
    const int moves = army && army->playerMoves ? army->playerMoves->Value() : -1;
    if (!army || moves != shownAtMoves_) Hide();
  }
}

void HintGiver::ShowAnswer(const Hint& hint) {
  shown_ = hint;
  // Indexed by the numeric value of Direction, so the words must keep that enum's order.
  static constexpr const char* names[4] = {"up", "right", "down", "left"};
  std::string text;
  switch (hint.kind) {
    case Hint::Kind::Swipe: text = std::string("Hint: swipe ") + names[static_cast<int>(hint.swipe)]; break;
    case Hint::Kind::NoWin: text = "No win from here"; break;
    case Hint::Kind::NotFound: text = "No hint found in time"; break;
    case Hint::Kind::NoPosition: text = "Hints wait for your turn"; break;
  }
  if (engine::Object* a = answer.Get()) a->SetActive(true);
  if (engine::Text* t = answerText.Get()) t->SetText(text);
  // Restart is offered only when the search proved there is no win, not when it ran out of time.
  if (engine::Object* r = restartButton.Get()) r->SetActive(hint.kind == Hint::Kind::NoWin);
  // Begin and End run for every kind, so an answer without arrows also clears the previous ones.
  marks_.Begin();
  // The arrows stand on the level (under its army), so they go with it.
  if (hint.kind == Hint::Kind::Swipe)
    if (PlayerArmy* army = Army())
      for (auto& handle : army->pieces) {
        const SoldierPiece* s = handle.Get();
        if (!s || !s->IsAlive() || !s->Cell()) continue;
        const glm::vec3 at = s->Cell()->Position() + glm::vec3(0, 1.35f, 0);
        marks_.Arrow(army->GetObject(), at - WorldDirection(hint.swipe) * 0.3f, at + WorldDirection(hint.swipe) * 0.6f, 0.13f,
                     arrowMaterial);
      }
  marks_.End();
}

// Clearing shown_ also stops Update from checking the move count until the next answer.
void HintGiver::Hide() {
  shown_.reset();
  if (engine::Object* a = answer.Get()) a->SetActive(false);
  marks_.Begin();
  marks_.End();
}

void HintGiver::Restart() {
  Hide();
  if (restartRequest) restartRequest->Raise();
}

// Blocks until a running search ends, then drops its result unseen, so no search is left working
// after the component is disabled.
void HintGiver::OnDisable() {
  if (pending_.valid()) pending_.wait();  // the search holds the copy until it ends
  pending_ = {};
  position_.reset();
}

}  // namespace game
