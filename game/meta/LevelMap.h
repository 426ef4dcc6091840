#pragma once
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace Vorlund {
class VL_LevelsSettings;
class VL_LevelManager;
}  // namespace Vorlund

namespace game {

// The packs and their levels with the best stars earned on each; a level already won (and the
// one the player stands at) can be played from it, a won one as a replay that leaves the stored
// progress alone. It also keeps the best stars: on each win, under "LevelStars_" + the level's
// object name ("LevelStars_Level 1-01", beside its "LevelSaves_Level 1-01"), never lowered.
class LevelMap : public engine::Component {
 public:
  static constexpr const char* starsKeyPrefix = "LevelStars_";

  Vorlund::VL_LevelsSettings* levels = nullptr;
  engine::VoidEventChannel* openRequest = nullptr;
  engine::VoidEventChannel* onLevelWin = nullptr;
  engine::Variable<int>* starsEarned = nullptr;
  engine::VoidEventChannel* restartRequest = nullptr;
  engine::EventChannel<bool>* pauseRequest = nullptr;  // held while the map is open
  engine::Handle<engine::Object> panel;
  engine::Handle<engine::Object> grid;  // the buttons' parent
  engine::Template* packTitlePrefab = nullptr;
  engine::Template* levelButtonPrefab = nullptr;

  static void Reflect(engine::ClassBuilder<LevelMap>& c);

  // The best stars stored for a level number (0 when never won or not a level).
  int BestStars(int levelIndex) const;
  static std::string StarsKey(const std::string& levelName) { return starsKeyPrefix + levelName; }
  // Playable from the map: up to the stored level number.
  bool CanPlay(int levelIndex) const;

  void Open();
  void Close();
  // Starts a level from the map through the restart request.
  void Play(int levelIndex);
  void RecordWin();
  bool IsOpen() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build();
  Vorlund::VL_LevelManager* Manager() const;
  std::string LevelName(int levelIndex) const;

  std::vector<engine::Handle<engine::Object>> built_;
};

}  // namespace game
