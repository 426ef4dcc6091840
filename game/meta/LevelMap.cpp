/*
 * Draws a menu of level buttons grouped by pack, and keeps the highest star count per level in the
 * key-value store. Opening rebuilds the buttons from the pack settings, the stored progress and
 * the stored stars, then shows the panel and asks for a pause; closing hides it and lifts the
 * pause. A button click goes to Play, which closes the map, selects the level and raises the
 * restart request. Separately, the win channel leads to RecordWin, whose result appears at the
 * next rebuild.
 */
#include "game/meta/LevelMap.h"

#include <algorithm>

#include "engine/core/FindInScenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/levels/VL_LevelManager.h"
#include "framework/levels/VL_LevelsSettings.h"

namespace game {

// built_ and RecordWin are left out: the first is filled while running, the second is reached
// through onLevelWin.
void LevelMap::Reflect(engine::ClassBuilder<LevelMap>& c) {
  c.Field("levels", &LevelMap::levels)
      .Field("openRequest", &LevelMap::openRequest)
      .Field("onLevelWin", &LevelMap::onLevelWin)
      .Field("starsEarned", &LevelMap::starsEarned)
      .Field("restartRequest", &LevelMap::restartRequest)
      .Field("pauseRequest", &LevelMap::pauseRequest)
      .Field("panel", &LevelMap::panel)
      .Field("grid", &LevelMap::grid)
      .Field("packTitlePrefab", &LevelMap::packTitlePrefab)
      .Field("levelButtonPrefab", &LevelMap::levelButtonPrefab)
      .Method("Open", &LevelMap::Open)
      .Method("Close", &LevelMap::Close)
      .Method("Play", &LevelMap::Play);
}

// These registrations must match those in OnDisable pair by pair, or a disabled map would go on
// answering its channels.
void LevelMap::OnEnable() {
  if (openRequest) openRequest->Register<&LevelMap::Open>(this);
  if (onLevelWin) onLevelWin->Register<&LevelMap::RecordWin>(this);
}

void LevelMap::OnDisable() {
  if (openRequest) openRequest->Unregister<&LevelMap::Open>(this);
  if (onLevelWin) onLevelWin->Unregister<&LevelMap::RecordWin>(this);
}

// Looked up on every call and not cached, so callers have to test the result for null.
Vorlund::VL_LevelManager* LevelMap::Manager() const {
  return engine::FindInLoadedScenes<Vorlund::VL_LevelManager>(GetWorld());
}

// Level numbers start at 1. A number outside 1..LevelCount, missing settings or a level without a
// root object gives an empty name, which callers treat as "no such level".
std::string LevelMap::LevelName(int levelIndex) const {
  const engine::Template* level = levels && levelIndex >= 1 && levelIndex <= levels->LevelCount() ? levels->GetLevel(levelIndex) : nullptr;
  // The level's own object name, as its save record is keyed ("Level 1-01").
  const engine::Object* root = level ? level->Root() : nullptr;
  return root ? root->Name() : std::string();
}

int LevelMap::BestStars(int levelIndex) const {
  const std::string name = LevelName(levelIndex);
  if (name.empty()) return 0;
  // A stored count out of range reads as the nearest one.
  return std::clamp(GetWorld().Store().GetInt(StarsKey(name), 0), 0, 3);
}

void LevelMap::RecordWin() {
  Vorlund::VL_LevelManager* manager = Manager();
  if (!manager || !starsEarned) return;
  const int index = manager->CurrentLevelIndex();
  // Numbers past the last level loop back onto levels already counted; they are not on the map.
  const std::string name = levels && index <= levels->LevelCount() ? LevelName(index) : std::string();
  if (name.empty()) return;
  const int stars = std::clamp(starsEarned->Value(), 0, 3);
  // Only a strictly better result is written: with 2 stored, a win with 3 stores 3 and a win with
  // 1 changes nothing. A first win with 0 stars writes nothing either, as a missing record already
  // reads as 0.
  if (stars <= BestStars(index)) return;
  GetWorld().Store().SetInt(StarsKey(name), stars);
  GetWorld().Store().Save();
}

bool LevelMap::CanPlay(int levelIndex) const {
  const Vorlund::VL_LevelManager* manager = Manager();
  return manager && levels && levelIndex >= 1 && levelIndex <= levels->LevelCount() &&
         levelIndex <= manager->StoredLevelIndex();
}

// The panel's own active flag is the only open state, so there is no second flag to keep in step.
bool LevelMap::IsOpen() const {
  const engine::Object* p = panel.Get();
  return p && p->ActiveSelf();
}

void LevelMap::Open() {
  engine::Object* p = panel.Get();
  if (!p || IsOpen()) return;
  // Built before the panel is shown, so stars and locks are up to date when it appears. The IsOpen
  // test above keeps a second request from rebuilding the map or raising the pause again.
  Build();
  p->SetActive(true);
  if (pauseRequest) pauseRequest->Raise(true);
}

void LevelMap::Close() {
  engine::Object* p = panel.Get();
  if (!p || !IsOpen()) return;
  p->SetActive(false);
  if (pauseRequest) pauseRequest->Raise(false);
}

void LevelMap::Play(int levelIndex) {
  Vorlund::VL_LevelManager* manager = Manager();
  if (!manager || !CanPlay(levelIndex) || manager->IsLoading()) return;
  // Closing first lifts the pause before the restart is raised. The level is selected before that
  // raise too, so its listeners find the new choice. Close only hides the panel, so the clicked
  // button is not destroyed by it inside its own callback.
  Close();
  manager->SelectLevel(levelIndex);
  if (restartRequest) restartRequest->Raise();
}

void LevelMap::Build() {
  engine::World& world = GetWorld();
  // Handles of objects already gone give null and are skipped.
  for (auto& handle : built_)
    if (engine::Object* o = handle.Get()) world.Destroy(o);
  built_.clear();
  engine::Object* parent = grid.Get();
  if (!parent || !levels || !levelButtonPrefab) return;
  constexpr int perRow = 5;
  constexpr float cell = 170, titleHeight = 90, top = -20;
  // y is the top edge of the next title or row and falls as content is added. For a titled pack of
  // 7: title centre at -65, first row at -195, second at -365, and the next pack starts from -450.
  float y = top;
  // Runs on across packs: after a pack of 7, the next pack's first button is level 8.
  int number = 1;
  // Without a manager only level 1 is drawn as playable.
  const int stored = Manager() ? Manager()->StoredLevelIndex() : 1;
  for (size_t p = 0; p < levels->levelPacks.size(); ++p) {
    const Vorlund::VL_LevelPack* pack = levels->levelPacks[p];
    const int count = pack ? static_cast<int>(pack->levels.size()) : 0;
    // An empty pack takes no space but keeps its place in the count, so titles may go from "Pack
    // 1" to "Pack 3".
    if (count == 0) continue;
    if (packTitlePrefab) {
      engine::Object* title = world.Instantiate(*packTitlePrefab, parent);
      built_.emplace_back(title);
      if (auto* rect = title->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y - titleHeight * 0.5f});
      if (auto* text = title->GetComponentInChildren<engine::Text>(true)) text->SetText("Pack " + std::to_string(p + 1));
      y -= titleHeight;
    }
    for (int i = 0; i < count; ++i, ++number) {
      const int index = number;
      engine::Object* button = world.Instantiate(*levelButtonPrefab, parent);
      built_.emplace_back(button);
      const int column = i % perRow;
      // Moves down at columns that start a new row, except the first; the last row's height is
      // taken off after the loop.
      if (i > 0 && column == 0) y -= cell;
      if (auto* rect = button->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({(static_cast<float>(column) - (perRow - 1) * 0.5f) * cell, y - cell * 0.5f});
      const bool playable = index <= stored;
      if (engine::Object* label = button->Find("Label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(index));
      if (engine::Object* starsRow = button->Find("Stars"))
        if (auto* text = starsRow->GetComponent<engine::Text>()) {
          // The icon font's filled and outlined stars.
          const int best = BestStars(index);
          std::string row;
          // With a best of 2 this gives two filled stars and one outlined.
          for (int s = 0; s < 3; ++s) row += s < best ? "\xEE\xA0\xB8" : "\xEE\xA0\xBA";
          text->SetText(playable ? row : "\xEE\xA2\x97");  // a lock where it cannot be played yet
        }
      if (auto* image = button->GetComponent<engine::Graphic>(); image && !playable) image->SetColor({0.25f, 0.28f, 0.32f, 1});
      if (auto* b = button->GetComponent<engine::Button>()) {
        b->SetInteractable(playable);
        // The listener holds a handle, not a bare pointer, so a click after the map component is
        // gone does nothing.
        engine::Handle<LevelMap> self(this);
        b->onClick.AddListener([self, index] {
          if (LevelMap* map = self.Get()) map->Play(index);
        });
      }
    }
    y -= cell;
  }
}

}  // namespace game
