/*
 * Shows a stretch of levels as a row of pooled dots. ShowBar stops the old pulse, has GenerateDots
 * refill the row, activates the bar and starts a new pulse on the current dot. GenerateDots
 * returns the old dots to the pool, picks the range of levels from the theme manager, dresses each
 * dot and ends with LayOutDots. The dots vector is shared with the pulse, which addresses its dot
 * by index, so the pulse must be stopped before the row is rebuilt.
 */
#include "game/hud/ProgressBar.h"

#include <climits>
#include <cmath>

#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/themes/VL_ThemeData.h"
#include "framework/themes/VL_ThemeManager.h"
#include "game/hud/HudPop.h"
#include "game/hud/LevelTemplates.h"
#include "game/hud/ProgressBarDot.h"
#include "game/levels/KVRLevelData.h"

namespace game {

void ProgressBar::Reflect(engine::ClassBuilder<ProgressBar>& c) {
  c.Field("root", &ProgressBar::root)
      .Field("dotsParent", &ProgressBar::dotsParent)
      .Field("maxDots", &ProgressBar::maxDots)
      .Field("dotSpacing", &ProgressBar::dotSpacing)
      .Field("pulseIntensity", &ProgressBar::pulseIntensity)
      .Field("pulseFrequency", &ProgressBar::pulseFrequency)
      .Field("iconLeft", &ProgressBar::iconLeft)
      .Field("iconRight", &ProgressBar::iconRight)
      .Field("hardLevelIcon", &ProgressBar::hardLevelIcon)
      .Field("levelIndex", &ProgressBar::levelIndex)
      .Field("levelsSettings", &ProgressBar::levelsSettings)
      .Field("themeManager", &ProgressBar::themeManager)
      .Field("dotPrefab", &ProgressBar::dotPrefab)
      .Method("ShowBar", &ProgressBar::ShowBar)
      .Method("HideBar", &ProgressBar::HideBar);
}

void ProgressBar::Start() {
  dots.clear();
  using Dot = engine::Handle<ProgressBarDot>;
  dotPool_ = std::make_unique<Vorlund::VL_DynamicPool<Dot>>(
      20, 0,
      [this]() -> Dot {
        // Without a prefab this gives a null handle, which GenerateDots takes as the end of the
        // row.
        engine::Object* made = dotPrefab ? GetWorld().Instantiate(*dotPrefab, dotsParent.Get()) : nullptr;
        return made ? made->GetComponent<ProgressBarDot>() : nullptr;
      },
      [this](const Dot& dot) {
        if (ProgressBarDot* d = dot.Get()) GetWorld().Destroy(&d->GetObject());
      },
      [](const Dot& dot) {
        if (ProgressBarDot* d = dot.Get()) d->GetObject().SetActive(true);
      },
      [](const Dot& dot) {
        ProgressBarDot* d = dot.Get();
        if (!d) return;
        d->GetObject().SetActive(false);
        // The pulse leaves a dot at some odd scale, so it is reset before the dot is used again.
        d->GetObject().GetTransform().SetLocalScale(glm::vec3(1));
        // The icon is cleared before SetEmpty, because SetEmpty chooses the small or large image
        // by whether an icon is stored.
        d->SetCustomIcon({});
        d->SetEmpty();
      });
}

void ProgressBar::ShowBar() {
  StopAllRoutines();
  int currentDot = -1;
  GenerateDots(levelIndex ? levelIndex->Value() : 0, currentDot);
  if (engine::Object* bar = root.Get()) {
    // HideBar shrinks the bar to nothing, so its scale has to be restored before it is shown
    // again.
    bar->GetTransform().SetLocalScale(glm::vec3(1));
    bar->SetActive(true);
  }
  StartRoutine(Pulse(currentDot));
}

void ProgressBar::HideBar() {
  // The pulse isn't stopped here; its loop ends by itself once the shrink has finished and the bar
  // is inactive.
  if (engine::Object* bar = root.Get()) HudPopOut(*bar);
}

void ProgressBar::SetIcon(engine::Image* image, int level) const {
  if (!image) return;
  // Relies on themeManager being set; GenerateDots checks it before calling.
  const Vorlund::VL_ThemeData* theme = themeManager->GetThemeFromlevelIndex(level);
  image->SetSprite(theme ? theme->themeIcon : std::string());
  // An image without a sprite is made fully transparent, so no blank rectangle appears when the
  // level has no theme icon.
  image->SetColor(glm::vec4(1, 1, 1, image->sprite.empty() ? 0 : 1));
}

void ProgressBar::GenerateDots(int current, int& currentDot) {
  currentDot = -1;
  if (!dotPool_) Start();
  for (auto it = dots.rbegin(); it != dots.rend(); ++it) dotPool_->Recycle(*it);
  dots.clear();
  // Checked after the recycling, so a bar without its settings ends up empty and doesn't keep old
  // dots.
  if (!themeManager || !levelsSettings) return;

  const Vorlund::VL_ThemeManager::Extremes band = themeManager->GetThemeExtremes(current);
  if (band.first < 0 && band.last < 0) return;  // no band: no dots
  // Held in 64 bits because an endless band ends at INT_MAX, where last + 1 and the loop's final
  // step would overflow an int.
  int64_t first = band.first;
  int64_t last = band.last == -1 ? INT_MAX : band.last;
  // A long band shows the window of maxDots levels that holds the current level.
  if (maxDots > 0 && maxDots < last - first) {
    // Integer division finds the window: for a band of 5 to 30, maxDots 10 and current 17, (17 -
    // 5) / 10 is 1, so first becomes 15 and last 24.
    first += maxDots * ((current - first) / maxDots);
    last = std::min<int64_t>(last, first + maxDots - 1);
  }
  SetIcon(iconLeft.Get(), static_cast<int>(first));
  // The right icon belongs to the level just after the last one shown.
  SetIcon(iconRight.Get(), static_cast<int>(std::min<int64_t>(last + 1, INT_MAX)));

  // A band without an end and no window (maxDots <= 0) would be endless: the pool's capacity caps it.
  for (int64_t i = first; i <= last && dots.size() < static_cast<size_t>(dotPool_->Capacity()); ++i) {
    engine::Handle<ProgressBarDot> handle = dotPool_->Get();
    ProgressBarDot* dot = handle.Get();
    if (!dot) break;
    const int level = static_cast<int>(i);
    // A level's own icon wins over the hard-level icon. Either must be set before the state below,
    // which reads it to choose the dot's image.
    if (const KVRLevelData* data = LevelTemplateComponent<KVRLevelData>(levelsSettings, level)) {
      if (!data->LevelIcon().empty())
        dot->SetCustomIcon(data->LevelIcon());
      else if (data->HardLevel())
        dot->SetCustomIcon(hardLevelIcon);
    }
    if (level < current) {
      dot->SetCompleted();
    } else if (level > current) {
      dot->SetEmpty();
    } else {
      dot->SetCurrent();
      // Taken before push_back, so the size is the index this dot is about to get.
      currentDot = static_cast<int>(dots.size());
    }
    dots.push_back(handle);
  }
  LayOutDots();
}

void ProgressBar::LayOutDots() {
  // The index of the row's centre: 3 dots give 1, so at a spacing of 56 they stand at -56, 0 and
  // 56, with the icons at -123.2 and 123.2. The test for an empty row keeps the unsigned size - 1
  // from wrapping.
  const float middle = 0.5f * static_cast<float>(dots.size() > 0 ? dots.size() - 1 : 0);
  for (size_t i = 0; i < dots.size(); ++i)
    if (ProgressBarDot* dot = dots[i].Get())
      if (auto* rect = dot->GetObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * dotSpacing, 0});
  // The theme icons stand one step beyond the ends of the row.
  const float end = (middle + 1.2f) * dotSpacing;
  if (engine::Image* left = iconLeft.Get())
    if (auto* rect = left->GetObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({-end, 0});
  if (engine::Image* right = iconRight.Get())
    if (auto* rect = right->GetObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({end, 0});
}

engine::Routine ProgressBar::Pulse(int dot) {
  // GenerateDots reports -1 when the current level has no dot; then nothing pulses.
  if (dot < 0 || dot >= static_cast<int>(dots.size())) co_return;
  float time = 0;
  constexpr float kTwoPi = 6.28318530718f;
  while (root.Get() && root->ActiveInHierarchy()) {
    // With the defaults the scale swings between 0.9 and 1.1 once every 2 seconds, starting at 1.
    if (ProgressBarDot* d = dots[static_cast<size_t>(dot)].Get())
      d->GetObject().GetTransform().SetLocalScale(glm::vec3(1 + pulseIntensity * std::sin(kTwoPi * pulseFrequency * time)));
    co_await engine::NextFrame();
    time += GetWorld().GetTime().deltaTime;
  }
}

}  // namespace game
