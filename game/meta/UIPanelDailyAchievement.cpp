/*
 * Shows the daily missions, an experience bar with reward markers and a countdown to the next
 * missions. Open takes an OpenDailyAchievement, sets up the bar with InitBar and the rows with
 * SpawnItems, then starts the timer; Refresh takes the same kind of data later and moves the bar
 * and rows on. The bar's fill tween drives the markers through FillMarkers and settles their
 * states in CompletionCheck. A click on a completed marker travels through UIRewardBar::Collect to
 * UIBackReward, which opens the reward view and raises the index after a delay. The fill tweens
 * and the countdown run on unscaled time.
 */
#include "game/meta/UIPanelDailyAchievement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/sequences/VL_Sequence.h"
#include "framework/ui/VL_UtilityAnimations.h"
#include "game/meta/UIShowReward.h"

namespace game {

// Replaces {0}, {1} and so on with args: "{0}/{1}" with 3 and 10 gives "3/10". A number past the
// end of args is dropped from the text, while braces that are empty, unclosed or hold anything but
// digits are copied as they stand.
std::string FormatPlaces(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const size_t close = pattern.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        const std::string number = pattern.substr(i + 1, close - i - 1);
        // At most three digits reach stoi, so it cannot overflow; a longer number is copied as
        // plain text.
        if (number.find_first_not_of("0123456789") == std::string::npos && number.size() < 4) {
          const size_t at = static_cast<size_t>(std::stoi(number));
          if (at < args.size()) out += args[at];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

namespace {

float RectWidthOf(const engine::RectTransform& rect) { return rect.IsLaidOut() ? rect.Width() : rect.SizeDelta().x; }

void ShowIf(const engine::Handle<engine::Object>& object, bool on) {
  if (engine::Object* o = object.Get()) o->SetActive(on);
}

}  // namespace

// --- rows --------------------------------------------------------------------------------------

void UIItemSpawnBase::Hide() { GetObject().SetActive(false); }

void UISpawnManagerBase::Reflect(engine::ClassBuilder<UISpawnManagerBase>& c) {
  c.Field("content", &UISpawnManagerBase::content)
      .Field("rowTemplate", &UISpawnManagerBase::rowTemplate)
      .Field("rowSpacing", &UISpawnManagerBase::rowSpacing);
}

// Warm only adds rows, so a smaller count than last time changes nothing and the surplus rows stay
// for reuse.
void UISpawnManagerBase::Warm(size_t count) {
  if (!rowTemplate) return;
  engine::Object* parent = content ? &content->GetObject() : &GetObject();
  while (warmed.size() < count) {
    engine::Object* row = GetWorld().Instantiate(*rowTemplate, parent);
    if (!row) return;
    auto* item = row->GetComponent<UIItemSpawnBase>();
    if (!item) {
      GetWorld().GetLog().Warning("UISpawnManagerBase: the row template has no row component");
      // The loop has to be left here: warmed would not grow, and it would go on making rows
      // forever.
      GetWorld().Destroy(row);
      return;
    }
    if (auto* rect = row->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({rect->AnchoredPosition().x, -rowSpacing * static_cast<float>(warmed.size())});
    warmed.push_back(item);
  }
}

void UIDailyTask::Reflect(engine::ClassBuilder<UIDailyTask>& c) {
  c.Field("iconProgressState", &UIDailyTask::iconProgressState)
      .Field("iconCompletedState", &UIDailyTask::iconCompletedState)
      .Field("textAmount", &UIDailyTask::textAmount)
      .Field("taskIcon", &UIDailyTask::taskIcon)
      .Field("titleText", &UIDailyTask::titleText)
      .Field("barText", &UIDailyTask::barText)
      .Field("barFill", &UIDailyTask::barFill)
      .Field("completedText", &UIDailyTask::completedText)
      .Field("progressText", &UIDailyTask::progressText)
      .Field("buttonProgressState", &UIDailyTask::buttonProgressState)
      .Field("buttonCompletedState", &UIDailyTask::buttonCompletedState)
      .Field("buttonCollectedState", &UIDailyTask::buttonCollectedState)
      .Field("onReplaceMission", &UIDailyTask::onReplaceMission)
      .Field("onCollectMissionReward", &UIDailyTask::onCollectMissionReward)
      .Field("utilityAnimation", &UIDailyTask::utilityAnimation)
      .Field("fillSpeed", &UIDailyTask::fillSpeed)
      .Method("OnClickCollect", &UIDailyTask::OnClickCollect)
      .Method("ReceiveRV", &UIDailyTask::ReceiveRV);
}

// The goal is tested first, so Collected counts only once Progress has reached Goal; a Goal of 0
// is met at once.
DailyTaskState UIDailyTask::StateOf(const DailyTaskData& data) {
  if (data.Progress < data.Goal) return DailyTaskState::Progress;
  return data.Collected ? DailyTaskState::Collected : DailyTaskState::Completed;
}

// Starts the row over for a task: the bar is emptied so that Fill animates it from 0, and the
// index the buttons raise is taken here. UpdateItem goes straight to Fill, so the bar moves on
// from where it stands.
void UIDailyTask::Show(const ItemSpawBaseData& base) {
  const auto* data = dynamic_cast<const DailyTaskData*>(&base);
  if (!data) return;
  index_ = data->Index;
  if (engine::Image* bar = barFill.Get()) bar->SetFillAmount(0);
  if (engine::Text* amount = textAmount.Get()) amount->SetText(std::to_string(data->XP));
  if (engine::Image* icon = taskIcon.Get()) icon->SetSprite(data->Icon);
  Fill(*data);
}

void UIDailyTask::UpdateItem(const ItemSpawBaseData& base) {
  if (const auto* data = dynamic_cast<const DailyTaskData*>(&base)) Fill(*data);
}

void UIDailyTask::Fill(const DailyTaskData& data) {
  state_ = StateOf(data);
  const bool progress = state_ == DailyTaskState::Progress;
  ShowIf(iconProgressState, progress);
  ShowIf(iconCompletedState, !progress);
  if (engine::Text* title = titleText.Get()) title->SetText(data.Task);
  if (engine::Text* text = barText.Get())
    text->SetText(progress ? FormatPlaces(progressText, {std::to_string(data.Progress), std::to_string(data.Goal)})
                           : completedText);
  if (engine::Image* bar = barFill.Get()) {
    // The old tween is stopped before the fill is read and a new one starts, so the two do not
    // pull at the same bar.
    animationBar_.Kill();
    const float target = data.Goal > 0 ? std::clamp(static_cast<float>(data.Progress) / static_cast<float>(data.Goal), 0.0f, 1.0f) : 1.0f;
    // fillSpeed is the share of the bar filled per second: going from 0.25 to 0.75 at speed 0.5
    // takes 1 second. The floor of 0.01 keeps a zero speed from dividing by zero.
    const float seconds = std::abs(target - bar->FillAmountValue()) / std::max(0.01f, fillSpeed);
    animationBar_ = GetWorld().Get<engine::TweenSystem>().FillAmount(*bar, target, seconds);
    animationBar_.SetEase(engine::Ease::Linear).SetUnscaledTime().SetTarget(bar);
  }
  ShowIf(buttonProgressState, state_ == DailyTaskState::Progress);
  ShowIf(buttonCompletedState, state_ == DailyTaskState::Completed);
  ShowIf(buttonCollectedState, state_ == DailyTaskState::Collected);
  GetObject().SetActive(true);
}

void UIDailyTask::Hide() { GetObject().SetActive(false); }

void UIDailyTask::Punch() {
  if (Vorlund::VL_UtilityAnimations* animation = utilityAnimation.Get()) animation->Punch();
}

void UIDailyTask::OnClickCollect() {
  Punch();
  if (onCollectMissionReward) onCollectMissionReward->Raise(index_);
}

void UIDailyTask::ReceiveRV(const std::string&) {
  Punch();
  if (onReplaceMission) onReplaceMission->Raise(index_);
}

// --- bar markers -------------------------------------------------------------------------------

void UIRewardBarItem::Reflect(engine::ClassBuilder<UIRewardBarItem>& c) {
  c.Field("final", &UIRewardBarItem::final)
      .Field("fill", &UIRewardBarItem::fill)
      .Field("icon", &UIRewardBarItem::icon)
      .Field("textAmount", &UIRewardBarItem::textAmount)
      .Field("progressState", &UIRewardBarItem::progressState)
      .Field("completedState", &UIRewardBarItem::completedState)
      .Field("collectedState", &UIRewardBarItem::collectedState)
      .Field("glow", &UIRewardBarItem::glow)
      .Field("collectButton", &UIRewardBarItem::collectButton)
      .Method("ClickCollect", &UIRewardBarItem::ClickCollect);
}

void UIRewardBarItem::Start() {
  if (engine::Button* button = collectButton.Get()) clickListener_ = button->onClick.AddListener([this] { ClickCollect(); });
}

float UIRewardBarItem::Width() const {
  const auto* rect = GetObject().GetComponent<engine::RectTransform>();
  return rect ? RectWidthOf(*rect) : 0;
}

float UIRewardBarItem::FillValue() const {
  if (final) return finalValue_;
  return fill ? fill->FillAmountValue() : 0;
}

// Offsets the marker by its own width so that its span ends at its threshold, then pops it in from
// scale 0. With barWidth 600, a threshold of 50 out of 100 and a marker 80 wide, x is 600 * 50 /
// 100 - 80 = 220. startFill_ is then 220 and, with a fill 80 wide, finalFill_ is 300; FillFromBar
// relies on both.
void UIRewardBarItem::Show(float barWidth, int index, int amountMaxCollect, int amountToCollect,
                           const std::string& iconPath, bool collected, std::function<void(int)> clickCollect,
                           float showDelay) {
  // Even a collected marker starts in the progress state and turns to collected when the bar's
  // fill reaches it.
  SetState(RewardBarState::Progress);
  if (!final && fill) fill->SetFillAmount(0);
  finalValue_ = 0;
  if (engine::Text* text = textAmount.Get()) text->SetText(std::to_string(amountToCollect));
  if (engine::Image* image = icon.Get()) image->SetSprite(iconPath);
  barWidth_ = barWidth;
  index_ = index;
  amountMaxCollect_ = amountMaxCollect;
  amountToCollect_ = amountToCollect;
  collected_ = collected;
  clickCollect_ = std::move(clickCollect);
  const float x = amountMaxCollect > 0 ? barWidth * static_cast<float>(amountToCollect) / static_cast<float>(amountMaxCollect) - Width() : 0;
  if (auto* rect = GetObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 0});
  if (!final) {
    startFill_ = x;
    const float fillWidth = fill && fill->GetObject().GetComponent<engine::RectTransform>()
                                ? RectWidthOf(*fill->GetObject().GetComponent<engine::RectTransform>())
                                : 0;
    finalFill_ = x + fillWidth;
  }
  engine::Transform& t = GetObject().GetTransform();
  t.SetLocalScale(glm::vec3(0));
  GetObject().SetActive(true);
  auto& tweens = GetWorld().Get<engine::TweenSystem>();
  // Stops a pop still running from an earlier Show, which would otherwise fight the new one over
  // the same scale.
  tweens.Kill(&t);
  tweens.Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBounce).SetDelay(showDelay).SetUnscaledTime().SetTarget(&t);
}

// Takes the bar's fill, 0 to 1, and works out how much of this marker it covers. For a marker from
// 220 to 300 on a bar 600 wide, 0.45 puts the bar at 270, so the fill is (270 - 220) / 80 = 0.625.
// The final marker takes the fraction itself and so completes only when the whole bar is full.
void UIRewardBarItem::FillFromBar(float fraction) {
  float value = fraction;
  if (!final) {
    const float c = barWidth_ * fraction;
    const float width = std::max(1.0f, Width());
    float f = fill ? fill->FillAmountValue() : 0;
    // Exactly at an edge none of these tests applies and the fill stays as it was; CompletionCheck
    // settles a reached marker when the bar stops.
    if (c > startFill_ && c < finalFill_) f = (c - startFill_) / width;
    if (c > finalFill_) f = 1;
    if (c < startFill_) f = 0;
    if (fill) fill->SetFillAmount(f);
    value = f;
  } else {
    finalValue_ = fraction;
  }
  SetState(value < 1 ? RewardBarState::Progress : collected_ ? RewardBarState::Collected : RewardBarState::Completed);
}

void UIRewardBarItem::SetState(RewardBarState state) {
  state_ = state;
  ShowIf(progressState, state == RewardBarState::Progress);
  ShowIf(completedState, state == RewardBarState::Completed);
  ShowIf(glow, state == RewardBarState::Completed);
  ShowIf(collectedState, state == RewardBarState::Collected);
}

void UIRewardBarItem::ClickCollect() {
  if (state_ != RewardBarState::Completed) return;  // the button stands in the completed state only
  // Set before the callback, so a bar update started from within it already finds the marker
  // collected.
  collected_ = true;
  if (clickCollect_) clickCollect_(index_);
  SetState(RewardBarState::Collected);
}

// --- bar reward view ---------------------------------------------------------------------------

void UIBackReward::Reflect(engine::ClassBuilder<UIBackReward>& c) {
  c.Field("glow", &UIBackReward::glow)
      .Field("sequenceReward", &UIBackReward::sequenceReward)
      .Field("onCollectXpReward", &UIBackReward::onCollectXpReward)
      .Field("claimSeconds", &UIBackReward::claimSeconds)
      .Field("showReward", &UIBackReward::showReward)
      .Method("StartReward", &UIBackReward::StartReward)
      .Method("GetReward", &UIBackReward::GetReward)
      .Method("Close", &UIBackReward::Close);
}

// Keeps only the pointer, so the reward must stay alive until the delayed call in GetReward has
// used it. With a sequence wired, Show ends after Play, and the sequence has to reach GetReward
// for the index to be raised; without one, both steps run right here.
void UIBackReward::Show(Reward* reward, int index) {
  reward_ = reward;
  index_ = index;
  ShowIf(glow, true);
  if (Vorlund::VL_Sequence* sequence = sequenceReward.Get()) {
    sequence->Play();
    return;
  }
  StartReward();
  GetReward();
}

void UIBackReward::StartReward() { GetObject().SetActive(true); }

void UIBackReward::GetReward() {
  // The index is copied now so that a later Show cannot change what this call raises, and the
  // handle lets the call do nothing if the view is gone by then.
  const int index = index_;
  engine::Handle<UIBackReward> self(this);
  GetWorld().Get<engine::TweenSystem>().DelayedCall(claimSeconds, [self, index] {
    if (!self) return;
    ShowIf(self->glow, false);
    if (UIShowReward* view = self->showReward.Get(); view && self->reward_) view->Open(*self->reward_, 1.5f, {});
    if (self->onCollectXpReward) self->onCollectXpReward->Raise(index);
  }, true);
}

void UIBackReward::Close() { ShowIf(glow, false); }

// --- experience bar ----------------------------------------------------------------------------

void UIRewardBar::Reflect(engine::ClassBuilder<UIRewardBar>& c) {
  c.Field("speedAnimFill", &UIRewardBar::speedAnimFill)
      .Field("delayToFill", &UIRewardBar::delayToFill)
      .Field("delayToStart", &UIRewardBar::delayToStart)
      .Field("delayBetweenShowRewards", &UIRewardBar::delayBetweenShowRewards)
      .Field("onCollectReward", &UIRewardBar::onCollectReward)
      .Field("content", &UIRewardBar::content)
      .Field("fill", &UIRewardBar::fill)
      .Field("rewardTemplate", &UIRewardBar::rewardTemplate)
      .Field("finalRewardTemplate", &UIRewardBar::finalRewardTemplate)
      .Field("uIBackReward", &UIRewardBar::uIBackReward);
}

float UIRewardBar::BarWidth() const {
  if (content) return RectWidthOf(*content);
  if (fill)
    if (auto* rect = fill->GetObject().GetComponent<engine::RectTransform>()) return RectWidthOf(*rect);
  return 0;
}

UIRewardBarItem* UIRewardBar::Make(engine::Template* from) {
  if (!from) return nullptr;
  engine::Object* parent = content ? &content->GetObject() : &GetObject();
  engine::Object* object = GetWorld().Instantiate(*from, parent);
  auto* item = object ? object->GetComponent<UIRewardBarItem>() : nullptr;
  if (object && !item) GetWorld().Destroy(object);
  return item;
}

void UIRewardBar::Layout(int maxXP) {
  // One entry is left to the final marker, so three entries need two regular ones; markers from an
  // earlier call are reused.
  const size_t regular = barRewardItemDatas_.empty() ? 0 : barRewardItemDatas_.size() - 1;
  while (warmed_.size() < regular) {
    UIRewardBarItem* item = Make(rewardTemplate);
    if (!item) break;
    warmed_.push_back(item);
  }
  if (!finalReward_) {
    finalReward_ = Make(finalRewardTemplate);
    if (finalReward_) finalReward_->GetObject().SetActive(false);
  }
  for (UIRewardBarItem* item : warmed_) item->GetObject().SetActive(false);
  const float width = BarWidth();
  for (size_t i = 0; i < barRewardItemDatas_.size(); ++i) {
    const BarRewardItemData& data = barRewardItemDatas_[i];
    // The entry whose amount equals maxXP takes the final marker, wherever it stands in the list;
    // the others take the regular marker at their own position. With amounts 20, 50 and 100 and
    // maxXP 100, the first two are regular and the third is final.
    UIRewardBarItem* marker = data.AmountToCollect == maxXP ? finalReward_ : i < warmed_.size() ? warmed_[i] : nullptr;
    if (!marker) continue;
    engine::Handle<UIRewardBar> self(this);
    // data.Index comes back with the click, and Collect uses it as a position in
    // barRewardItemDatas_, so it must equal the entry's place in the list.
    marker->Show(width, data.Index, maxXP, data.AmountToCollect, data.Icon, data.Collected,
                 [self](int index) {
                   if (self) self->Collect(index);
                 },
                 delayToStart + delayBetweenShowRewards * static_cast<float>(i));
  }
}

void UIRewardBar::FillMarkers() {
  const float f = fill ? fill->FillAmountValue() : 0;
  for (UIRewardBarItem* item : warmed_)
    if (item->GetObject().ActiveSelf()) item->FillFromBar(f);
  if (finalReward_ && finalReward_->GetObject().ActiveSelf()) finalReward_->FillFromBar(f);
}

// Runs the bar to its new share, passing the fill on to the markers at each update. Without a fill
// image there is nothing to animate, so the markers are settled at once. A maxXP of 0 counts as a
// full bar.
void UIRewardBar::Animate(int currentXP, int maxXP, float delay) {
  barAnim_.Kill();
  if (!fill) {
    CompletionCheck(currentXP);
    return;
  }
  const float target = maxXP > 0 ? std::clamp(static_cast<float>(currentXP) / static_cast<float>(maxXP), 0.0f, 1.0f) : 1.0f;
  const float seconds = std::abs(target - fill->FillAmountValue()) / std::max(0.01f, speedAnimFill);
  engine::Handle<UIRewardBar> self(this);
  barAnim_ = GetWorld().Get<engine::TweenSystem>().FillAmount(*fill, target, seconds);
  barAnim_.SetEase(engine::Ease::Linear)
      .SetDelay(delay)
      .SetUnscaledTime()
      .OnUpdate([self] {
        if (self) self->FillMarkers();
      })
      .OnComplete([self, currentXP] {
        if (self) {
          // CompletionCheck comes last because it compares whole XP numbers: its states must win
          // over those FillMarkers derives from the floating-point fill.
          self->FillMarkers();
          self->CompletionCheck(currentXP);
        }
      });
}

// Keeps its own copy of the entries and empties the fill before the layout. The bar waits until
// the last marker has begun to appear: with delayToStart 0.5, delayToFill 0.3,
// delayBetweenShowRewards 0.1 and 4 entries, it starts after 1.2 seconds.
void UIRewardBar::InitBar(int currentXP, int maxXP, const std::vector<BarRewardItemData>& datas) {
  barRewardItemDatas_ = datas;
  if (fill) fill->SetFillAmount(0);
  Layout(maxXP);
  Animate(currentXP, maxXP,
          delayToStart + delayToFill + delayBetweenShowRewards * static_cast<float>(barRewardItemDatas_.size()));
}

void UIRewardBar::UpdateBar(int currentXP, int maxXP) { Animate(currentXP, maxXP, 0); }

void UIRewardBar::CompletionCheck(int currentXP) {
  auto check = [currentXP](UIRewardBarItem* item) {
    if (!item || !item->GetObject().ActiveSelf() || currentXP < item->AmountToCollect()) return;
    if (!item->final && item->fill) item->fill->SetFillAmount(1);
    item->SetState(item->Collected() ? RewardBarState::Collected : RewardBarState::Completed);
  };
  for (UIRewardBarItem* item : warmed_) check(item);
  check(finalReward_);
}

void UIRewardBar::Collect(int index) {
  // A bad index or a missing view only skips the view; onCollectReward is invoked either way.
  if (index >= 0 && index < static_cast<int>(barRewardItemDatas_.size()))
    if (UIBackReward* view = uIBackReward.Get()) view->Show(barRewardItemDatas_[static_cast<size_t>(index)].reward, index);
  onCollectReward.Invoke();
}

// --- panel -------------------------------------------------------------------------------------

void UIPanelDailyAchievement::Reflect(engine::ClassBuilder<UIPanelDailyAchievement>& c) {
  c.Field("textTitle", &UIPanelDailyAchievement::textTitle)
      .Field("textTimer", &UIPanelDailyAchievement::textTimer)
      .Field("uIRewardBar", &UIPanelDailyAchievement::uIRewardBar)
      .Field("uITaskSpawn", &UIPanelDailyAchievement::uITaskSpawn)
      .Field("title", &UIPanelDailyAchievement::title)
      .Field("timer", &UIPanelDailyAchievement::timer)
      .Field("waitingText", &UIPanelDailyAchievement::waitingText)
      .Field("updatePanel", &UIPanelDailyAchievement::updatePanel);
}

void UIPanelDailyAchievement::Start() {
  UIPanelBase::Start();
  if (updatePanel && !listening_) {
    updatePanel->Register<&UIPanelDailyAchievement::Refresh>(this);
    listening_ = true;
  }
}

void UIPanelDailyAchievement::OnDestroy() {
  if (updatePanel && listening_) updatePanel->Unregister<&UIPanelDailyAchievement::Refresh>(this);
  listening_ = false;
  UIPanelBase::OnDestroy();
}

// Stores the given Now with the unscaled time at which it came, the pair FixedUpdate counts from,
// and redraws the timer at once.
void UIPanelDailyAchievement::Take(const OpenDailyAchievement& data) {
  nextTaskDate_ = data.NextTaskDate;
  now_ = data.Now;
  nowAt_ = GetWorld().GetTime().unscaledTime;
  FixedUpdate();
}

void UIPanelDailyAchievement::Open(const OpenPanelData& base) {
  const auto* data = dynamic_cast<const OpenDailyAchievement*>(&base);
  if (!data) return;
  // Must be set before Take, whose call to FixedUpdate returns early while the panel is not open.
  opened_ = true;
  if (UIRewardBar* bar = uIRewardBar.Get()) bar->InitBar(data->CurrentXP, data->MaxXP, data->Rewards);
  if (UITaskSpawnManager* rows = uITaskSpawn.Get()) rows->SpawnItems(data->Tasks);
  if (engine::Text* text = textTitle.Get()) text->SetText(title);
  Take(*data);
  UIPanelBase::Open(base);
}

void UIPanelDailyAchievement::Refresh(const OpenPanelData& base) {
  const auto* data = dynamic_cast<const OpenDailyAchievement*>(&base);
  if (!data) return;
  if (UIRewardBar* bar = uIRewardBar.Get()) bar->UpdateBar(data->CurrentXP, data->MaxXP);
  if (UITaskSpawnManager* rows = uITaskSpawn.Get()) {
    // A new set may hold more missions than rows were made for.
    if (rows->warmed.size() < data->Tasks.size())
      rows->SpawnItems(data->Tasks);
    else
      rows->UpadateItems(data->Tasks);
  }
  Take(*data);
}

void UIPanelDailyAchievement::OnClose() {
  UIPanelBase::OnClose();
  opened_ = false;
}

// Cuts fractions and holds negative time at zero: 3725.9 seconds give 01, 02 and 05 for {0}, {1}
// and {2}, and 90000 seconds give 01, 00 and 00.
std::string UIPanelDailyAchievement::TimerText(double secondsLeft) const {
  const long long total = std::max(0LL, static_cast<long long>(secondsLeft));
  auto two = [](long long v) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", v);
    return std::string(text);
  };
  // The hours component, as a time span shows it: whole days are not part of it.
  return FormatPlaces(timer, {two(total / 3600 % 24), two(total / 60 % 60), two(total % 60)});
}

void UIPanelDailyAchievement::FixedUpdate() {
  if (!opened_) return;
  engine::Text* text = textTimer.Get();
  if (!text) return;
  if (!now_) {
    text->SetText(waitingText);
    return;
  }
  // The countdown goes on from the given Now by elapsed unscaled time: if 3600 seconds were left
  // when the data came in 30 seconds ago, 3570 are left now.
  const double running = GetWorld().GetTime().unscaledTime - nowAt_;
  text->SetText(TimerText((nextTaskDate_ - *now_).count() - running));
}

}  // namespace game
