/*
 * Carries a daily reward from the check that finds it due to the view that shows what was
 * collected. DailyRewardAdapter runs the model's check, remembers an unlocked reward in
 * pendingOpen and, at a level start, waits for other pop-ups before raising an event with the
 * week's data. UIPanelDailyReward spreads that data over the day buttons and the seventh day and
 * gives them two callbacks. A click calls one to collect through the model and the other to open
 * the reward view, in that order, with a copy of the reward taken beforehand.
 */
#include "game/meta/DailyRewardPanel.h"

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HudPop.h"
#include "game/meta/RewardNote.h"
#include "game/meta/UIShowReward.h"
#include "game/meta/UISkeletonAnimator.h"
#include "game/meta/UIWindow.h"

namespace game {

namespace {

// A button's clicks go to its owner alone.
int TakeDailyButtonClicks(engine::Button* button, std::function<void()> click) {
  if (!button) return 0;
  button->onClick.RemoveAllListeners();
  // The response list is emptied along with the listeners, since an entry left there would run in
  // addition to the owner's click, and a click bound twice could collect twice.
  button->onClick.responses.clear();
  return button->onClick.AddListener([click = std::move(click)] { click(); });
}

}  // namespace

// --- day button ---

void UIDailyRewardButton::Reflect(engine::ClassBuilder<UIDailyRewardButton>& c) {
  c.Field("titleText", &UIDailyRewardButton::titleText)
      .Field("amountText", &UIDailyRewardButton::amountText)
      .Field("image", &UIDailyRewardButton::image)
      .Field("openedMark", &UIDailyRewardButton::openedMark)
      .Field("skeletonAnimation", &UIDailyRewardButton::skeletonAnimation)
      .Field("claimRewardDelay", &UIDailyRewardButton::claimRewardDelay)
      .Field("button", &UIDailyRewardButton::button)
      .Field("onCollectEvent", &UIDailyRewardButton::onCollectEvent)
      .Field("lockedColor", &UIDailyRewardButton::lockedColor)
      .Field("unlockedColor", &UIDailyRewardButton::unlockedColor)
      .Field("openedColor", &UIDailyRewardButton::openedColor)
      .Field("index", &UIDailyRewardButton::index)
      .Method("Click", &UIDailyRewardButton::Click);
}

void UIDailyRewardButton::Start() { TakeDailyButtonClicks(button.Get(), [this] { Click(); }); }

// The state and the texts change at once; only the look waits for the delay, so a click in between
// already follows the new state. unlocked is tested first: a day passed as opened but not unlocked
// shows as Locked.
void UIDailyRewardButton::Show(const std::string& title, bool unlocked, bool opened, Reward* reward,
                               GetRewardCallback getReward, float delay) {
  if (engine::Text* t = titleText.Get()) t->SetText(title);
  reward_ = reward;
  getReward_ = std::move(getReward);
  state_ = !unlocked ? ButtonState::Locked : opened ? ButtonState::Opened : ButtonState::Unlocked;
  if (engine::Text* t = amountText.Get()) t->SetText(reward ? RewardText(*reward) : std::string());
  // Drops a look still waiting from an earlier call, which would otherwise replay the animation
  // for the new state.
  CancelInvoke("look");
  if (delay > 0) {
    InvokeRealtime("look", delay, [this] {
      Look();
      PlayLook();
    });
  } else {
    Look();
    PlayLook();
  }
}

void UIDailyRewardButton::PlayLook() {
  UISkeletonAnimator* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  switch (state_) {
    case ButtonState::Locked: skeleton->PlayAnimation("Locked"); break;
    case ButtonState::Unlocked: skeleton->PlayAnimation("Unlocked", true); break;
    case ButtonState::Opened: skeleton->AddAnimation("Opened"); break;
  }
}

void UIDailyRewardButton::Look() {
  if (engine::Image* i = image.Get())
    i->color = state_ == ButtonState::Locked ? lockedColor : state_ == ButtonState::Unlocked ? unlockedColor : openedColor;
  if (engine::Object* mark = openedMark.Get()) mark->SetActive(state_ == ButtonState::Opened);
  if (engine::Button* b = button.Get()) b->SetInteractable(state_ == ButtonState::Unlocked);
  auto& tweens = GetWorld().Get<engine::TweenSystem>();
  engine::Transform& t = GetObject().GetTransform();
  // The breathing loop has no end of its own, so it must be killed here. It may stop anywhere
  // between 1 and 1.08, hence the scale is reset before a new loop takes its starting size from
  // it.
  tweens.Kill(&t);
  // One breath takes a second: half to grow to 1.08 and half to return. Unscaled time keeps it
  // moving while game time is paused.
  t.SetLocalScale(glm::vec3(1));
  // A collectable day moves, so the eye finds it: its skeleton does, else the whole button breathes.
  if (state_ == ButtonState::Unlocked && !skeletonAnimation.Get())
    tweens.Scale(t, 1.08f, 0.5f).SetUnscaledTime().SetTarget(&t).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

void UIDailyRewardButton::Click() {
  if (state_ != ButtonState::Unlocked) return;
  // Changed before the callbacks run, so a second click, or one raised from inside them, stops at
  // the test above.
  state_ = ButtonState::Opened;
  // Taken before collecting, which owns a pack's item and moves the pack on to its next one.
  std::optional<Reward> given;
  if (reward_) given = UIShowReward::AsGiven(*reward_);
  if (onCollectReward) onCollectReward(index);
  onCollectEvent.Invoke();
  Look();
  // Comes after Look, which has just made the mark active for the Opened state.
  if (engine::Object* mark = openedMark.Get()) HudPopIn(*mark);
  const glm::vec3 at = GetObject().GetTransform().Position();
  // Holds its own copies of the position and the reward, because it runs claimRewardDelay seconds
  // later, when collecting may have changed what reward_ points to.
  auto showReward = [this, at, given] {
    if (getReward_ && given) getReward_(at, *given, 1);
  };
  // With a skeleton the animator receives the callback and the delay along with "Claim"; without
  // one a real-time timer uses the same delay, so the view opens in both cases.
  if (UISkeletonAnimator* skeleton = skeletonAnimation.Get()) {
    skeleton->PlayAnimation("Claim", showReward, claimRewardDelay, false);
    skeleton->AddAnimation("Opened");
  } else {
    InvokeRealtime("reward", claimRewardDelay, showReward);
  }
}

// --- day 7 ---

void UIDailyRewardDay7::Reflect(engine::ClassBuilder<UIDailyRewardDay7>& c) {
  c.Field("buttonImage", &UIDailyRewardDay7::buttonImage)
      .Field("lockedSprite", &UIDailyRewardDay7::lockedSprite)
      .Field("unlockedSprite", &UIDailyRewardDay7::unlockedSprite)
      .Field("lockedColor", &UIDailyRewardDay7::lockedColor)
      .Field("unlockedColor", &UIDailyRewardDay7::unlockedColor)
      .Field("button", &UIDailyRewardDay7::button)
      .Field("rewardObject", &UIDailyRewardDay7::rewardObject)
      .Field("progressObject", &UIDailyRewardDay7::progressObject)
      .Field("fillProgress", &UIDailyRewardDay7::fillProgress)
      .Field("amountText", &UIDailyRewardDay7::amountText)
      .Field("requestRenderZoneOpen", &UIDailyRewardDay7::requestRenderZoneOpen)
      .Field("requestRenderZoneClose", &UIDailyRewardDay7::requestRenderZoneClose)
      .Field("index", &UIDailyRewardDay7::index)
      .Method("Click", &UIDailyRewardDay7::Click);
}

void UIDailyRewardDay7::Start() { TakeDailyButtonClicks(button.Get(), [this] { Click(); }); }

UIRenderZoneData UIDailyRewardDay7::PreviewOf(const Reward* reward) {
  // A null reward, or one without an item to preview, gives default zone data, still with rotation
  // turned off.
  GalleryItem* item = reward ? UIShowReward::PreviewItem(*reward) : nullptr;
  UIRenderZoneData data = item ? item->PreviewData() : UIRenderZoneData{};
  data.disableRotate = true;
  return data;
}

void UIDailyRewardDay7::Init(const DailyRewardItemData& data, GetRewardCallback getReward, int day) {
  reward_ = data.reward;
  getReward_ = std::move(getReward);
  if (requestRenderZoneOpen) requestRenderZoneOpen->Raise(PreviewOf(data.reward));
  // A collected day keeps the unlocked look, but its button below is interactive only while the
  // reward is unlocked and not yet opened.
  const bool lit = data.Unlocked || data.Opened;
  if (engine::Image* i = buttonImage.Get()) {
    const std::string& sprite = lit ? unlockedSprite : lockedSprite;
    // An empty sprite name leaves the current picture in place, and only the tint changes.
    if (!sprite.empty()) i->SetSprite(sprite);
    i->color = lit ? unlockedColor : lockedColor;
  }
  if (engine::Button* b = button.Get()) b->SetInteractable(data.Unlocked && !data.Opened);
  if (engine::Text* t = amountText.Get()) t->SetText(data.reward ? RewardText(*data.reward) : std::string());
  // The two tests are opposites, so one of the two objects is shown and the other hidden for every
  // day number.
  if (engine::Object* o = rewardObject.Get()) o->SetActive(day > 6);
  if (engine::Object* o = progressObject.Get()) o->SetActive(day < 7);
  if (engine::Image* fill = fillProgress.Get()) {
    auto& tweens = GetWorld().Get<engine::TweenSystem>();
    // Init can run again while an earlier fill is still moving; without the kill both tweens would
    // write fillAmount.
    tweens.Kill(fill);
    fill->type = engine::ImageType::Filled;  // a bar, however the picture was authored
    fill->fillAmount = 0;
    // Fills from empty to the share of the week: day 3 gives 3/7, about 0.43. The bar starts after
    // half a second and takes 0.3 seconds.
    tweens.FillAmount(*fill, static_cast<float>(day) / 7.0f, 0.3f).SetUnscaledTime().SetTarget(fill).SetDelay(0.5f);
  }
}

void UIDailyRewardDay7::Click() {
  // There is no state to test here as the other days have, so turning the button off first is what
  // keeps a second click from collecting again.
  if (engine::Button* b = button.Get()) b->SetInteractable(false);
  std::optional<Reward> given;
  // Copied before onCollectReward, since collecting may change the reward behind the pointer.
  if (reward_) given = UIShowReward::AsGiven(*reward_);
  if (onCollectReward) onCollectReward(index);
  if (getReward_ && given) getReward_(GetObject().GetTransform().Position(), *given, 3);
}

void UIDailyRewardDay7::OnDisable() {
  if (engine::Button* b = button.Get()) b->SetInteractable(false);
  // Closes the render zone that Init asked to open, so the preview does not outlast the panel.
  if (requestRenderZoneClose) requestRenderZoneClose->Raise();
}

// --- panel ---

void UIPanelDailyReward::Reflect(engine::ClassBuilder<UIPanelDailyReward>& c) {
  c.Field("rewardsContent", &UIPanelDailyReward::rewardsContent)
      .Field("dailyRewardDay7", &UIPanelDailyReward::dailyRewardDay7)
      .Field("uIShowReward", &UIPanelDailyReward::uIShowReward)
      .Field("statusText", &UIPanelDailyReward::statusText)
      .Field("rewardButtons", &UIPanelDailyReward::rewardButtons);
}

void UIPanelDailyReward::Open(const OpenPanelData& data) {
  const auto* daily = dynamic_cast<const OpenDailyRewards*>(&data);
  // Data of another type is ignored altogether: the base Open is not reached and the content stays
  // as it was.
  if (!daily) return;
  // The children are searched only while the list is empty, so buttons assigned beforehand keep
  // their order and later opens reuse the ones found.
  if (rewardButtons.empty())
    if (engine::Object* content = rewardsContent.Get()) {
      std::vector<UIDailyRewardButton*> found;
      content->GetComponentsInChildren(found, true);
      for (UIDailyRewardButton* b : found) rewardButtons.emplace_back(b);
    }
  // The position is not used. The buttons keep this callback, which holds the panel's pointer, so
  // the panel must live as long as they can be clicked.
  GetRewardCallback getReward = [this](glm::vec3, const Reward& reward, float seconds) {
    if (UIShowReward* view = uIShowReward.Get()) view->Open(reward, seconds, {});
  };
  // A claim answers at once on the panel; the model decides whether it paid.
  engine::Handle<engine::Text> status = statusText;
  // The model's callback is copied because the buttons keep this function after Open returns,
  // while the adapter's data is a local object that is gone by then.
  auto collect = [status, callback = daily->OnCollectReward](int index) {
    if (callback) callback(index);
    if (engine::Text* t = status.Get()) t->SetText("Claimed! The next reward comes tomorrow");
  };
  const size_t count = daily->DailyRewards.size();
  // The test on 6 ends the loop rather than skipping one entry: with eight buttons and seven days,
  // buttons 0 to 5 are filled and the seventh day is left to its own view.
  for (size_t i = 0; i < rewardButtons.size() && i < count && i != 6; ++i) {
    UIDailyRewardButton* b = rewardButtons[i].Get();
    if (!b) continue;
    const DailyRewardItemData& day = daily->DailyRewards[i];
    b->Show("DAY " + std::to_string(i + 1), day.Unlocked, day.Opened, day.reward, getReward);
    b->index = static_cast<int>(i);
    b->onCollectReward = collect;
  }
  if (UIDailyRewardDay7* day7 = dailyRewardDay7.Get(); day7 && count > 6) {
    day7->Init(daily->DailyRewards[6], getReward, daily->Day);
    day7->index = 6;
    day7->onCollectReward = collect;
  }
  if (engine::Text* t = statusText.Get()) t->SetText(daily->Status);
  // The base opens last, when the buttons and the status line already hold the new data.
  UIPanelBase::Open(data);
}

// --- adapter ---

void DailyRewardAdapter::Reflect(engine::ClassBuilder<DailyRewardAdapter>& c) {
  c.Field("inUse", &DailyRewardAdapter::inUse)
      .Field("startFromLevel", &DailyRewardAdapter::startFromLevel)
      .Field("currentLevel", &DailyRewardAdapter::currentLevel)
      .Field("dailyRewards", &DailyRewardAdapter::dailyRewards)
      .Field("checkEvent", &DailyRewardAdapter::checkEvent)
      .Field("levelStartEvent", &DailyRewardAdapter::levelStartEvent)
      .Field("openPanelEvent", &DailyRewardAdapter::openPanelEvent)
      .Method("Check", &DailyRewardAdapter::Check)
      .Method("TryOpenPanel", &DailyRewardAdapter::TryOpenPanel)
      .Method("OpenPanel", &DailyRewardAdapter::OpenPanel);
}

void DailyRewardAdapter::Awake() {
  if (inUse && !inUse->Value()) GetObject().SetActive(false);
}

// The first check is at start, so a reward due at launch is ready for the first level start.
void DailyRewardAdapter::Start() { Check(); }

void DailyRewardAdapter::OnEnable() {
  if (checkEvent) checkEvent->Register<&DailyRewardAdapter::Check>(this);
  if (levelStartEvent) levelStartEvent->Register<&DailyRewardAdapter::TryOpenPanel>(this);
  if (dailyRewards) dailyRewards->RewardUnlocked().Register<&DailyRewardAdapter::SetPending>(this);
  registered_ = true;
}

void DailyRewardAdapter::OnDisable() {
  if (!registered_) return;
  if (checkEvent) checkEvent->Unregister<&DailyRewardAdapter::Check>(this);
  if (levelStartEvent) levelStartEvent->Unregister<&DailyRewardAdapter::TryOpenPanel>(this);
  if (dailyRewards) dailyRewards->RewardUnlocked().Unregister<&DailyRewardAdapter::SetPending>(this);
  registered_ = false;
}

void DailyRewardAdapter::Check() {
  // One check at a time: a second routine is not started while the first still runs, nor when a
  // found reward is already waiting to be shown.
  if (pendingOpen || !dailyRewards || checking_.IsRunning()) return;
  checking_ = StartRoutine(dailyRewards->Check());
}

void DailyRewardAdapter::TryOpenPanel() {
  if (!pendingOpen) return;
  // Returns with pendingOpen still set, so the reward is not lost: with startFromLevel at 5, a
  // level start at 3 does nothing and the one at 5 opens the panel. Without a level variable there
  // is no such limit.
  if (currentLevel && currentLevel->Value() < startFromLevel.Value()) return;
  pendingOpen = false;
  // An opening that still waits for other pop-ups will show the panel anyway, so no second one is
  // queued.
  if (!opening_.IsRunning()) opening_ = StartRoutine(OpenWhenFree());
}

// After the other pop-ups of this level start have closed: a panel opened in the same frame, or a
// window of a queue (the gallery due after the try level) that opened first.
engine::Routine DailyRewardAdapter::OpenWhenFree() {
  co_await engine::NextFrame();
  engine::World& world = GetWorld();
  engine::WaitUntil free([&world] { return !PopUpStanding(world); }, "no other pop-up");
  co_await free;
  OpenPanel();
}

void DailyRewardAdapter::OpenPanel() {
  if (!dailyRewards || !openPanelEvent) return;
  pendingOpen = false;  // opened by hand: the next level start need not open it again
  OpenDailyRewards data;
  const int next = dailyRewards->NextReward();
  // Unknown time shows every day still to come as locked.
  const bool due = dailyRewards->Unlocked();
  for (size_t i = 0; i < dailyRewards->rewards.size(); ++i) {
    const int day = static_cast<int>(i);
    // With next at 2 and the reward due, days 0 and 1 are unlocked and opened, day 2 is unlocked
    // only, and the rest are locked; if it is not due, day 2 is locked too. The pointers lead into
    // the model's list, which must not be resized while the panel uses them.
    data.DailyRewards.push_back({day < next || (day == next && due), day < next, &dailyRewards->rewards[i]});
  }
  data.Day = next;
  DailyRewards* model = dailyRewards;
  // Captures the model instead of the adapter, so a claim does not depend on the adapter still
  // existing; the model has to outlive the panel's buttons.
  data.OnCollectReward = [model](int index) { model->OnCollectReward(index); };
  data.Status = dailyRewards->StatusText();
  openPanelEvent->Raise(data);
}

}  // namespace game
