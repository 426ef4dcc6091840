/*
 * Runs counted missions: a copy of an authored template is registered with one variant, listens on
 * its triggers, adds up progress and hands out its reward once. Triggers lead to Advance, which
 * may first ask the options asset whether the raise counts, then updates the total and calls
 * onAdvanced. Register must come before progress or a saved target is restored, since it resets
 * the count and lets the options set a new target.
 */
#include "game/meta/Mission.h"

#include <algorithm>
#include <charconv>

#include "engine/reflect/ClassBuilder.h"
#include "framework/economy/VL_Currency.h"
#include "game/perks/Perk.h"  // rewards reflect their perk field

namespace game {

namespace {
// Identifies a mission's handler on its trigger.
constexpr char kMissionTriggerKey = 0;
}  // namespace

void MissionOptions::Reflect(engine::ClassBuilder<MissionOptions>&) {}

void ReachLevelOptions::Reflect(engine::ClassBuilder<ReachLevelOptions>& c) {
  c.Field("currentLevel", &ReachLevelOptions::currentLevel)
      .Field("levelIncrementsPerVariant", &ReachLevelOptions::levelIncrementsPerVariant);
}

// At level 12 with increments {2, 4, 6}, variant 1 sets the target to 16. A variant outside the
// list adds 0, so the target is the current level.
void ReachLevelOptions::Init(int variant) {
  const int increment =
      variant >= 0 && variant < static_cast<int>(levelIncrementsPerVariant.size()) ? levelIncrementsPerVariant[variant] : 0;
  targetLevel = CurrentLevel() + increment;
}

std::string ReachLevelOptions::GetTitle(const std::string& baseTitle, int) {
  return baseTitle + " " + std::to_string(targetLevel);
}

bool ReachLevelOptions::CheckAdvanceCondition(int) { return CurrentLevel() >= targetLevel; }

// The target itself is stored because it cannot be worked out again once the current level has
// moved on.
std::string ReachLevelOptions::Save() { return std::to_string(targetLevel); }

void ReachLevelOptions::Load(const std::string& s) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole string must be one integer in range: "16" is taken, while "", " 16" and "16x" leave
  // the target unchanged.
  if (ec == std::errc() && ptr == s.data() + s.size()) targetLevel = value;
}

Mission& Mission::operator=(const Mission& other) {
  if (this != &other) {
    // Must run before the copy, which overwrites the trigger pointers and the Active flag that
    // Unregister relies on.
    Unregister();
    CopyAuthored(other);
  }
  return *this;
}

// Run state is cleared, not copied, and so is the onAdvanced callback. The options pointer is
// shared with the source.
void Mission::CopyAuthored(const Mission& other) {
  title = other.title;
  advanceTrigger = other.advanceTrigger;
  advanceTriggerWithValue = other.advanceTriggerWithValue;
  advanceAmountInt = other.advanceAmountInt;
  options = other.options;
  integerValues = other.integerValues;
  autoCollectRewards = other.autoCollectRewards;
  variants = other.variants;
  required = 0;
  achieved = 0;
  onAdvanced = nullptr;
  ReferenceObject = nullptr;
  Active = false;
  ActiveVariantIndex = -1;
  Collected = false;
}

float Mission::Progress() const {
  // Nothing required counts as full, which also avoids dividing by zero.
  if (required <= 0) return 1;
  return std::clamp(achieved / required, 0.0f, 1.0f);
}

const RewardWithRequirement& Mission::Reward() const {
  // Static, so the returned reference stays valid when there is no active variant.
  static const RewardWithRequirement kNone;
  if (!Active || ActiveVariantIndex < 0 || ActiveVariantIndex >= static_cast<int>(variants.size())) return kNone;
  return variants[static_cast<size_t>(ActiveVariantIndex)];
}

void Mission::Register(int variant) {
  // An active mission ignores a second call; changing its variant takes Unregister first.
  if (Active || variant < 0 || variant >= static_cast<int>(variants.size())) return;
  Active = true;
  if (advanceTrigger) advanceTrigger->RegisterRaised(this, &kMissionTriggerKey, [this] { Advance(1.0f); });
  if (advanceTriggerWithValue) advanceTriggerWithValue->Register<&Mission::OnTriggerWithValue>(this);
  ActiveVariantIndex = variant;
  required = variants[static_cast<size_t>(variant)].requirement;
  achieved = 0;
  Collected = false;
  if (options) options->Init(variant);
}

// Progress and variant index are kept, so a finished mission can still pay its reward through
// CollectReward afterwards.
void Mission::Unregister() {
  if (!Active) return;
  Active = false;
  if (advanceTrigger) advanceTrigger->UnregisterRaised(this, &kMissionTriggerKey);
  if (advanceTriggerWithValue) advanceTriggerWithValue->Unregister<&Mission::OnTriggerWithValue>(this);
}

void Mission::Advance(float amount) {
  // Replaces the amount passed in, including a trigger's payload.
  if (advanceAmountInt) amount = static_cast<float>(advanceAmountInt->Value());
  if (options && !options->CheckAdvanceCondition(ActiveVariantIndex)) return;
  achieved += amount;
  if (integerValues) achieved = Vorlund::VL_Currency::RoundHalfToEven(achieved);
  // Reaching the requirement exactly completes the mission; only passing it collects by itself.
  if (achieved > required) {
    // Completed compares for equality, so an overshoot is cut back: 9 of 10 plus 3 ends at 10.
    // Collecting comes before onAdvanced, so the callback already sees the Collected flag.
    achieved = required;
    if (autoCollectRewards) CollectReward();
  }
  if (onAdvanced) onAdvanced();
}

void Mission::CollectReward(const ItemOwnedCallback& onItemOwned) {
  if (Collected) return;
  if (ActiveVariantIndex < 0 || ActiveVariantIndex >= static_cast<int>(variants.size()) || required > achieved) return;
  variants[static_cast<size_t>(ActiveVariantIndex)].reward.Collect(onItemOwned);
  Collected = true;
}

void MissionObject::Reflect(engine::ClassBuilder<MissionObject>& c) { c.Field("mission", &MissionObject::mission); }

std::unique_ptr<Mission> MissionObject::GetMissionInstance() {
  auto copy = std::make_unique<Mission>(mission);
  // Set after copying, because a copy clears it.
  copy->ReferenceObject = this;
  copy->ActiveVariantIndex = -1;
  return copy;
}

void MissionPack::Reflect(engine::ClassBuilder<MissionPack>& c) { c.Field("missions", &MissionPack::missions); }

}  // namespace game
