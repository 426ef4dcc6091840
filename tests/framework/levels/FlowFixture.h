/*
 * Builds a complete level flow in code, so that tests can drive the managers through request
 * channels and read what happened from one ordered journal. The Flow constructor creates the
 * settings, variables and channels; MakeLevelManager or MakeGame must then be called to wire the
 * managers to them. Recorded channels, state changes and the game manager's hooks append to the
 * same vector, which makes their relative order testable. The helpers that look at loading or the
 * current level need a level manager to exist first.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_GameManager.h"
#include "framework/levels/VL_LevelManager.h"
#include "framework/levels/VL_LevelsSettings.h"
#include "support/TestWorld.h"

namespace flow_testing {

using Vorlund::VL_GameState;

// A game manager that records its hooks.
class RecordingGameManager : public Vorlund::VL_GameManager {
 public:
  // Borrowed from the owner of the journal, and not deleted here. While it is null, Note drops its
  // text and the hooks run silently.
  std::vector<std::string>* events = nullptr;

 protected:
  // The "hook:" prefix keeps a hook apart from the channel of similar name: "hook:OnLevelWin" and
  // "onLevelWin" can both appear in the journal, and their order tells which came first.
  void OnStartGameplay() override { Note("hook:OnStartGameplay"); }
  void OnLevelWin() override { Note("hook:OnLevelWin"); }
  void OnLevelLose() override { Note("hook:OnLevelLose"); }
  void OnRestartLevel() override { Note("hook:OnRestartLevel"); }
  void OnLoadNextLevel() override { Note("hook:OnLoadNextLevel"); }
  void OnPause(bool pause) override { Note(pause ? "hook:OnPause(true)" : "hook:OnPause(false)"); }

 private:
  void Note(const char* text) {
    if (events) events->push_back(text);
  }
};

// A level manager and a game manager built in code, wired to channels that write what they
// hear into `events`, with three levels in two packs ("L1", "L2" | "L3") and a tutorial "T".
class Flow {
 public:
  // The recording handlers capture this, so a Flow has to stay at the address where it was
  // constructed; a copy or move would leave them writing to the old object.
  explicit Flow(engine::WorldConfig config = testing_support::QuietConfig()) : world(std::move(config)) {
    auto& a = world.Assets();
    settings = a.Create<Vorlund::VL_LevelsSettings>("settings/levels");
    auto* pack1 = a.Create<Vorlund::VL_LevelPack>("settings/pack1");
    auto* pack2 = a.Create<Vorlund::VL_LevelPack>("settings/pack2");
    pack1->levels = {Level("L1"), Level("L2")};
    pack2->levels = {Level("L3")};
    settings->levelPacks = {pack1, pack2};
    settings->tutorialLevel = Level("T");

    gameState = a.Create<engine::Variable<VL_GameState>>("variables/gameState");
    gameState->changed = a.Create<engine::EventChannel<VL_GameState>>("channels/onGameStateChanged");
    // Hangs on the variable's changed channel, so a transition is journalled when that channel is
    // raised, for example as "state:Idle", without a test having to poll the value.
    gameState->changed->Register(this, nullptr, [this](const VL_GameState& s) {
      events.push_back(std::string("state:") + engine::EnumNames<VL_GameState>::Name(s));
    });
    currentLevelIndex = a.Create<engine::Variable<int>>("variables/currentLevelIndex");

    // Requests are created with record false: the journal then holds the managers' reactions and
    // not the test's own input. requestPause likewise gets no recorder.
    requestGameStart = Void("requestGameStart", false);
    requestGameplayStart = Void("requestGameplayStart", false);
    requestLevelWin = Void("requestLevelWin", false);
    requestLevelLose = Void("requestLevelLose", false);
    requestRestartLevel = Void("requestRestartLevel", false);
    requestNextLevel = Void("requestNextLevel", false);
    requestPause = a.Create<engine::EventChannel<bool>>("channels/requestPause");
    onGameStart = Void("onGameStart");
    onGameplayStart = Void("onGameplayStart");
    onGameplayEnd = Void("onGameplayEnd");
    onLevelWin = Void("onLevelWin");
    onLevelLose = Void("onLevelLose");
    onLevelRestart = Void("onLevelRestart");
    onLoadNextLevel = Void("onLoadNextLevel");
    onGamePause = a.Create<engine::EventChannel<bool>>("channels/onGamePause");
    // Registered by hand because the payload matters: pausing and resuming share this channel and
    // must leave different entries.
    onGamePause->Register(this, nullptr, [this](const bool& p) {
      events.push_back(p ? "onGamePause(true)" : "onGamePause(false)");
    });
    beforeUnloading = Void("beforeUnloading");
    beforeLoading = Void("beforeLoading");
    afterLoading = Void("afterLoading");
    onLevelStart = Void("onLevelStart");
    onLevelEnd = Void("onLevelEnd");
    fadeOut = Fade("fadeOut");
    fadeIn = Fade("fadeIn");
  }

  // The level manager alone, active, not yet initialised.
  Vorlund::VL_LevelManager& MakeLevelManager(bool withFades = true) {
    engine::Object* o = world.CreateObject("LevelManager");
    // Kept inactive while the fields are assigned, so activation finds the settings and channels
    // in place. Activating earlier would let the component start with them unset.
    o->SetActive(false);
    levelManager = o->AddComponent<Vorlund::VL_LevelManager>();
    levelManager->settings = settings;
    levelManager->currentLevelIndex = currentLevelIndex;
    levelManager->beforeUnloadingLevelEvent = beforeUnloading;
    levelManager->beforeLoadingLevelEvent = beforeLoading;
    levelManager->afterLoadingLevelEvent = afterLoading;
    levelManager->onLevelStartEvent = onLevelStart;
    levelManager->onLevelEndEvent = onLevelEnd;
    levelManager->fadeDuration = kFade;
    // With withFades false the two fade channels are not handed over, so a test can run the level
    // change without any fade request being possible through them.
    if (withFades) {
      levelManager->requestFadeOutEvent = fadeOut;
      levelManager->requestFadeInEvent = fadeIn;
    }
    o->SetActive(true);
    return *levelManager;
  }

  // Both managers; the game starts in the next frame when autoStart is set.
  RecordingGameManager& MakeGame(bool autoStart = true, bool skipIdle = false, bool showLogs = true) {
    // Has to come first, since it sets the levelManager pointer that is handed to the game manager
    // below.
    MakeLevelManager();
    engine::Object* o = world.CreateObject("GameManager");
    o->SetActive(false);
    gameManager = o->AddComponent<RecordingGameManager>();
    // Shares the journal with the channel recorders. It is set before activation so that a hook
    // called early is not lost.
    gameManager->events = &events;
    gameManager->showLogs = showLogs;
    gameManager->autoStartGame = autoStart;
    gameManager->skipIdleState = skipIdle;
    gameManager->gameState = gameState;
    gameManager->levelManager = levelManager;
    gameManager->requestGameStartEvent = requestGameStart;
    gameManager->requestGameplayStartEvent = requestGameplayStart;
    gameManager->requestLevelWinEvent = requestLevelWin;
    gameManager->requestLevelLoseEvent = requestLevelLose;
    gameManager->requestRestartLevelEvent = requestRestartLevel;
    gameManager->requestNextLevelEvent = requestNextLevel;
    gameManager->requestPauseEvent = requestPause;
    // This is the link between the managers: the channel the level manager holds as its level
    // start event is the one the game manager hears as the end of a level change.
    gameManager->onLevelChangeEndEvent = onLevelStart;
    gameManager->onGameStartEvent = onGameStart;
    gameManager->onGameplayStartEvent = onGameplayStart;
    gameManager->onGameplayEndEvent = onGameplayEnd;
    gameManager->onGamePauseEvent = onGamePause;
    gameManager->onLevelWinEvent = onLevelWin;
    gameManager->onLevelLoseEvent = onLevelLose;
    gameManager->onLevelRestartEvent = onLevelRestart;
    gameManager->onLoadNextLevelEvent = onLoadNextLevel;
    o->SetActive(true);
    return *gameManager;
  }

  // Gives up after maxFrames, so a state that is not reached yields false rather than a hang. The
  // default of 120 frames is two seconds at 1/60 s.
  bool RunUntilState(VL_GameState state, int maxFrames = 120) {
    return world.RunUntil([&] { return gameState->Value() == state; }, maxFrames);
  }
  bool RunUntilLoaded(int maxFrames = 120) {
    return world.RunUntil([&] { return !levelManager->IsLoading(); }, maxFrames);
  }
  // The fallback of -100 marks a key that was not stored, which a fallback of 0 would confuse with
  // a stored level 0.
  int StoredLevel() { return world.Store().GetInt(Vorlund::VL_LevelManager::currentLevelKey, -100); }
  // The name of the live level instance, or "" when none.
  std::string CurrentLevelName() const {
    // The handle is resolved on each call, so a level destroyed since the last look gives "".
    engine::Object* level = levelManager->currentLevel.Get();
    return level ? level->Name() : "";
  }
  // Live level instances standing in the scene (destroyed ones are gone after their frame).
  int LevelInstances(const std::string& name) const {
    engine::Scene* scene = world.ActiveScene();
    int n = 0;
    // The scene test sits in the loop condition, so with no active scene the body is skipped and
    // the count is 0. Only root objects are looked at.
    for (size_t i = 0; scene && i < scene->RootCount(); ++i)
      if (scene->Root(i)->Name() == name + "(Clone)") ++n;
    return n;
  }

  static constexpr float kFade = 0.1f;  // six frames at 1/60 s

  // Declared ahead of the pointers below, which refer to assets and components made through this
  // world and are not deleted by Flow.
  engine::World world;
  std::vector<std::string> events;
  Vorlund::VL_LevelsSettings* settings = nullptr;
  engine::Variable<VL_GameState>* gameState = nullptr;
  engine::Variable<int>* currentLevelIndex = nullptr;
  engine::VoidEventChannel *requestGameStart, *requestGameplayStart, *requestLevelWin, *requestLevelLose,
      *requestRestartLevel, *requestNextLevel;
  engine::EventChannel<bool>* requestPause;
  engine::VoidEventChannel *onGameStart, *onGameplayStart, *onGameplayEnd, *onLevelWin, *onLevelLose,
      *onLevelRestart, *onLoadNextLevel;
  engine::EventChannel<bool>* onGamePause;
  engine::VoidEventChannel *beforeUnloading, *beforeLoading, *afterLoading, *onLevelStart, *onLevelEnd;
  engine::EventChannel<float>*fadeOut, *fadeIn;
  Vorlund::VL_LevelManager* levelManager = nullptr;
  RecordingGameManager* gameManager = nullptr;

 private:
  // The root carries the bare level name; instances of "L1" then appear as "L1(Clone)", the form
  // LevelInstances compares with.
  engine::Template* Level(const std::string& name) {
    auto* t = world.Assets().Create<engine::Template>("templates/" + name);
    t->CreateRoot(world, name);
    return t;
  }
  // The lambda copies name, because the reference parameter ends with this call while the handler
  // lives on in the channel.
  engine::VoidEventChannel* Void(const std::string& name, bool record = true) {
    auto* c = world.Assets().Create<engine::VoidEventChannel>("channels/" + name);
    if (record) c->RegisterNoPayload(this, nullptr, [this, name] { events.push_back(name); });
    return c;
  }
  // Journals the requested duration in whole milliseconds. Adding 0.5 before the cast rounds to
  // nearest, so 0.1 s reads "fadeOut(100ms)" even if the float product falls just under 100.
  engine::EventChannel<float>* Fade(const std::string& name) {
    auto* c = world.Assets().Create<engine::EventChannel<float>>("channels/" + name);
    c->Register(this, nullptr, [this, name](const float& d) {
      events.push_back(name + "(" + std::to_string(static_cast<int>(d * 1000 + 0.5f)) + "ms)");
    });
    return c;
  }
};

}  // namespace flow_testing
