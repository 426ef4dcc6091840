/*
 * Plays levels by feeding pointer input to a world and stepping it until the game responds. Start
 * brings the level up and keeps handles to its parts; Swipe makes one gesture and runs the world
 * until the turn is over. The win and lose channels set the outcome, which ends a turn early and
 * stops the list in PlayLevel. Waits are limited in frames of game time, so a stuck level gives an
 * error instead of hanging.
 */
#include "app/common/LevelPlayer.h"

#include "app/common/PlayedLevel.h"

#include "engine/content/AssetDatabase.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_LevelManager.h"
#include "game/board/Chessboard.h"
#include "game/hud/Tutorial.h"
#include "game/levels/BoardText.h"
#include "game/turns/CollectibleManager.h"
#include "game/turns/CoreLoopManager.h"
#include "game/turns/PlayerArmy.h"

namespace app {
namespace {

// A fixed step makes the limits below game time whatever the machine's speed: 1800 frames are 30
// seconds and 3600 are a minute.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStartFrames = 60 * 30;  // start-up, the level's load and its opening
constexpr int kTurnFrames = 60 * 60;   // one turn of the player, the enemies and the obstacles

// A variable that cannot be loaded reads as 0, which callers cannot tell from a real 0.
int VariableValue(engine::World& world, const char* path) {
  auto* variable = world.Assets().Load<engine::Variable<int>>(path);
  return variable ? variable->Value() : 0;
}

}  // namespace

const char* OutcomeName(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Won:
      return "won";
    case LevelOutcome::Lost:
      return "lost";
    default:
      return "unfinished";
  }
}

// Listening begins before any scene is loaded, so an outcome raised during any later step is
// recorded. Should both channels fire, the later one stands.
LevelPlayer::LevelPlayer(engine::World& world) : world_(world) {
  if (auto* won = world_.Assets().Load<engine::VoidEventChannel>("channels/onLevelWin"))
    won->RegisterNoPayload(this, &outcome_, [this] { outcome_ = LevelOutcome::Won; });
  if (auto* lost = world_.Assets().Load<engine::VoidEventChannel>("channels/onLevelLose"))
    lost->RegisterNoPayload(this, &outcome_, [this] { outcome_ = LevelOutcome::Lost; });
}

// The callbacks capture this player, so they must leave the channels before it goes; the world and
// its channels can outlive it.
LevelPlayer::~LevelPlayer() {
  for (const char* path : {"channels/onLevelWin", "channels/onLevelLose"})
    if (auto* channel = world_.Assets().Load<engine::VoidEventChannel>(path)) channel->UnregisterAllOf(this);
}

bool LevelPlayer::Start(int level, std::string& error, bool continuing) {
  // These plays are about the board: soldier sheets would hold the turn loop until closed.
  if (auto* sheets = world_.Assets().Load<engine::Variable<bool>>("variables/useTutorialSheets")) sheets->SetValue(false);
  // Nor may the perk tutorial, which takes no swipe until its perk is used.
  if (auto* perks = world_.Assets().Load<engine::Variable<bool>>("variables/usePerks")) perks->SetValue(false);
  // Nor may the gallery that opens by itself two levels after the try level (it pauses the game).
  if (auto* gallery = world_.Assets().Load<engine::Variable<bool>>("variables/meta/galleryAutoOpen")) gallery->SetValue(false);
  // Stored before the start-up scene loads, so that the level is already chosen when the game
  // starts. A continuing game has made its own choice, and both steps are skipped.
  if (!continuing) world_.Store().SetInt(Vorlund::VL_LevelManager::currentLevelKey, level);
  if (!continuing && !world_.LoadSceneNow("Startup")) {
    error = "the start-up scene could not be loaded";
    return false;
  }
  // The level manager's current level, once it is the one asked for and waits for a swipe.
  auto found = [&] {
    PlayedLevel played;
    // When continuing, the previous level may still be standing; its number differs, so it is not
    // mistaken for the new one.
    if (!FindPlayedLevel(world_, played) || played.number != level) return false;
    // The parts are kept as soon as the level is found, even if it does not wait yet, and are set
    // again on each poll. They can therefore be set although Start fails.
    loop_ = played.loop;
    army_ = played.army;
    board_ = played.board;
    tutorial_ = played.tutorial;
    levelName_ = played.root->Name();
    return played.WaitsForSwipe();
  };
  if (!world_.RunUntil(found, kStartFrames, kFrame)) {
    error = "level " + std::to_string(level) + " did not start";
    return false;
  }
  return true;
}

bool LevelPlayer::WaitingForSwipe() const {
  // A blocking tutorial holds the swipe back except while it is teaching, when the taught swipe
  // has to get through.
  if (tutorial_ && tutorial_->Blocking() && !tutorial_->Teaching()) return false;
  return loop_ && loop_->Playing() && army_ && army_->WaitingForMove();
}

// The checks before the gesture leave the world untouched. After it, a failure comes too late for
// that: a swipe not taken as a move has still run two frames.
bool LevelPlayer::Swipe(game::Direction d, std::string& error) {
  if (Decided()) {
    error = std::string("the level is already ") + OutcomeName(outcome_);
    return false;
  }
  if (!WaitingForSwipe()) {
    error = "the level does not wait for a swipe";
    return false;
  }
  engine::Camera* camera = engine::Camera::Main(world_);
  if (!camera) {
    error = "no camera shows the board";
    return false;
  }
  // TurnEnded compares against this count, so it must be read before the gesture; otherwise the
  // wait before the turn could pass for the wait after it.
  movesBefore_ = Moves();

  // A finger put down on the middle of the board and lifted a cell further, a frame apart.
  const glm::vec3 middle =
      board_->GetPositionFromCoords({(board_->WestMost() + board_->EastMost()) / 2, (board_->SouthMost() + board_->NorthMost()) / 2});
  // Half a cell to each side of the middle: with a cell size of 2 the finger goes from -1 to +1,
  // one cell in all. Projecting both ends through the camera makes the drag follow the board's
  // direction as it appears on the screen.
  const glm::vec3 step = game::DirectionExtensions::WorldDirection(d) * (0.5f * board_->CellSize());
  auto screen = [camera](const glm::vec3& p) {
    const glm::vec3 s = camera->WorldToScreenPoint(p);
    return glm::vec2(s.x, s.y);
  };
  engine::Input& input = world_.GetInput();
  input.PointerDown(0, screen(middle - step));
  world_.Step(kFrame);
  input.PointerMove(0, screen(middle + step));
  input.PointerUp(0, screen(middle + step));
  world_.Step(kFrame);
  // The move count must have risen by the end of the second frame, unless the level was decided in
  // those frames.
  if (Moves() == movesBefore_ && !Decided()) {
    error = "the swipe was not taken as a move";
    return false;
  }
  if (!world_.RunUntil([this] { return TurnEnded(); }, kTurnFrames, kFrame)) {
    error = "the turn did not end within a minute of game time";
    return false;
  }
  return true;
}

// Only a win reports stars, whatever the variable holds at the time.
int LevelPlayer::Stars() const { return outcome_ == LevelOutcome::Won ? VariableValue(world_, "variables/starsEarned") : 0; }

int LevelPlayer::Moves() const { return VariableValue(world_, "variables/playerMoves"); }

std::string LevelPlayer::Board() const {
  if (!board_ || !loop_) return {};
  engine::Object* level = loop_->GetObject().Root();
  return game::BoardText(*board_, level->GetComponentInChildren<game::CollectibleManager>());
}

// The result keeps what was reached: a failed start leaves the boards empty, while a failed swipe
// keeps the boards before it and still fills in outcome, stars and moves.
LevelRun PlayLevel(engine::World& world, int level, const std::vector<game::Direction>& swipes, bool continuing,
                   const std::function<void()>& onStart) {
  LevelRun run;
  LevelPlayer player(world);
  if (!player.Start(level, run.error, continuing)) return run;
  if (onStart) onStart();
  run.startBoard = player.Board();
  for (size_t i = 0; i < swipes.size(); ++i) {
    if (player.Outcome() != LevelOutcome::Unfinished) {
      // With five swipes and a win on the third, i is 3 here and two are left over. A level
      // decided by the last swipe leaves 0.
      run.unusedSwipes = swipes.size() - i;
      break;
    }
    if (!player.Swipe(swipes[i], run.error)) {
      run.error = "swipe " + std::to_string(i + 1) + " (" + game::DirectionExtensions::Letter(swipes[i]) + "): " + run.error;
      break;
    }
    run.boards.push_back(player.Board());
  }
  run.outcome = player.Outcome();
  run.stars = player.Stars();
  run.moves = player.Moves();
  return run;
}

}  // namespace app
