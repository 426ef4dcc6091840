/*
 * Keeps sets of missions grouped by variant, and moves them between memory and the key-value
 * store. RefreshMissions starts Load, which waits for network time and then rebuilds the sets from
 * the store, picks new ones when the refresh is due, or starts over through Fresh. OnEnable binds
 * Save to dataChanged_, so a method changes its state first and raises the channel last. Until
 * haveSet_ is true, Save writes nothing. In each VariantSet, missions and indices run in parallel
 * and must be changed together.
 */
#include "game/meta/AchievementManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/routines/Scheduler.h"
#include "engine/store/KeyValueStore.h"
#include "framework/behaviours/RandomUniqueNumbers.h"
#include "framework/economy/VL_Currency.h"
#include "game/perks/Perk.h"  // rewards reflect their perk field
#include "framework/utility/VL_DateTime.h"
#include "game/meta/IntListStringReader.h"
#include "services/player/VL_InternetTime.h"

namespace game {

using Vorlund::VL_DateTime;

void AchievementManager::Reflect(engine::ClassBuilder<AchievementManager>& c) {
  // The cast on ReplaceMission picks the overload that takes one global index; without it the
  // address of the overloaded name would be ambiguous.
  c.Field("pack", &AchievementManager::pack)
      .Field("variantAmounts", &AchievementManager::variantAmounts)
      .Field("xp", &AchievementManager::xp)
      .Field("rewards", &AchievementManager::rewards)
      .Field("hoursResetTime", &AchievementManager::hoursResetTime)
      .Field("itemOwnedEvent", &AchievementManager::itemOwnedEvent)
      .Method("PickNewMissions", &AchievementManager::PickNewMissions)
      .Method("ReplaceMission", static_cast<void (AchievementManager::*)(int)>(&AchievementManager::ReplaceMission))
      .Method("CollectMissionReward", &AchievementManager::CollectMissionReward)
      .Method("CollectXpReward", &AchievementManager::CollectXpReward)
      .Method("RefreshMissions", &AchievementManager::RefreshMissions)
      .Method("Save", &AchievementManager::Save);
}

void AchievementManager::OnEnable() {
  // The flag keeps Save registered once, however often OnEnable runs before OnDisable.
  if (!saveRegistered_) {
    dataChanged_.Register<&AchievementManager::Save>(this);
    saveRegistered_ = true;
  }
  RefreshMissions();
}

void AchievementManager::OnDisable() {
  if (saveRegistered_) dataChanged_.Unregister<&AchievementManager::Save>(this);
  saveRegistered_ = false;
  // The load is stopped first so it cannot resume and refill the sets. Save must come before
  // UnregisterAll, which empties missions_ and resets the rewards; the other way round it would
  // store an empty list.
  GetWorld().Routines().Stop(loading_);
  Save();
  UnregisterAll();
}

bool AchievementManager::Loading() const { return GetWorld().Routines().IsRunning(loading_); }

void AchievementManager::RefreshMissions() {
  if (Loading()) return;  // the answer on its way serves this request too
  loading_ = GetWorld().Routines().Start(nullptr, Load());
}

// At least 1 even when the setting is 0 or negative, because Load divides by the period when it
// catches up on missed refreshes.
int AchievementManager::PeriodHours() const { return std::max(1, hoursResetTime.Value()); }

int AchievementManager::PackSize() const { return pack ? static_cast<int>(pack->missions.size()) : 0; }

// Null when there is no pack, the index is outside it or its slot is empty; callers skip such a
// mission. The result is not yet registered, and its onAdvanced handler holds this manager, so it
// must not outlive it.
std::unique_ptr<Mission> AchievementManager::Instance(int packIndex) {
  if (!pack || packIndex < 0 || packIndex >= PackSize()) return nullptr;
  MissionObject* object = pack->missions[static_cast<size_t>(packIndex)];
  if (!object) return nullptr;
  std::unique_ptr<Mission> mission = object->GetMissionInstance();
  // Progress is stored as it is made: a game closed before the next change keeps it.
  mission->onAdvanced = [this] { Save(); };
  return mission;
}

void AchievementManager::Warn(const std::string& text) { GetWorld().GetLog().Warning("AchievementManager: " + text); }

// The pointers are borrowed from missions_. A pick, a replacement, a reload or OnDisable destroys
// missions, so don't keep them across those calls.
std::vector<Mission*> AchievementManager::Missions() const {
  std::vector<Mission*> out;
  for (const VariantSet& set : missions_)
    for (const auto& mission : set.missions) out.push_back(mission.get());
  return out;
}

AchievementManager::VariantSet* AchievementManager::FindSet(int variant) {
  for (VariantSet& set : missions_)
    if (set.variant == variant) return &set;
  return nullptr;
}

// Adds an empty set when the variant has none. The reference holds only until another set is
// added, since push_back may move the vector's elements.
AchievementManager::VariantSet& AchievementManager::SetOf(int variant) {
  if (VariantSet* set = FindSet(variant)) return *set;
  missions_.push_back(VariantSet{variant, {}, {}});
  return missions_.back();
}

const std::vector<int>* AchievementManager::OldOf(int variant) const {
  for (const VariantIndices& old : oldIndices_)
    if (old.variant == variant) return &old.indices;
  return nullptr;
}

// Walks the sets with a running total. With sets of 2, 2 and 1 missions for variants 0, 1 and 2,
// index 3 passes the first set (total 2) and falls in the second (total 4), giving {1, 1}; index 5
// gives {-1, -1}.
std::pair<int, int> AchievementManager::GetVariantAndIndex(int index) const {
  if (index < 0) return {-1, -1};
  int before = 0;
  for (const VariantSet& set : missions_) {
    const int total = before + static_cast<int>(set.missions.size());
    if (total > index) return {set.variant, index - before};
    before = total;
  }
  return {-1, -1};
}

void AchievementManager::UnregisterAll() {
  for (VariantSet& set : missions_)
    for (auto& mission : set.missions) mission->Unregister();
  missions_.clear();
  for (RewardWithRequirement& reward : rewards) reward.reward.Reset();
}

void AchievementManager::PickNewMissions() {
  // The current indices are copied before UnregisterAll clears them, and they replace the older
  // list, so only the one previous set is remembered.
  oldIndices_.clear();
  for (const VariantSet& set : missions_) oldIndices_.push_back(VariantIndices{set.variant, set.indices});
  UnregisterAll();
  if (xp) xp->SetValue(0.0f);
  auto& random = GetWorld().GetRandom();
  for (const MissionVariant& amount : variantAmounts) {
    VariantSet& set = SetOf(amount.variantIndex);
    const std::vector<int>* old = OldOf(amount.variantIndex);
    for (int packIndex :
         Vorlund::RandomUniqueNumbers::Get(random, PackSize(), amount.quantity, old ? *old : std::vector<int>{})) {
      std::unique_ptr<Mission> mission = Instance(packIndex);
      if (!mission) continue;
      mission->Register(amount.variantIndex);
      // A mission that is not active after Register is dropped, so a variant may end up with fewer
      // missions than its quantity.
      if (!mission->Active) continue;
      set.missions.push_back(std::move(mission));
      set.indices.push_back(packIndex);
    }
  }
  // Set before the raise, or Save would return early and the new set would not be stored.
  haveSet_ = true;
  dataChanged_.Raise();
}

void AchievementManager::ReplaceMission(int index) {
  const auto [variant, position] = GetVariantAndIndex(index);
  ReplaceMission(variant, position);
}

void AchievementManager::ReplaceMission(int variant, int index) {
  if (variant < 0 || index < 0) return;
  VariantSet* set = FindSet(variant);
  if (!set || index >= static_cast<int>(set->missions.size())) return;
  // Both the variant's current missions and its previous ones are passed as indices to avoid,
  // including the mission being replaced.
  std::vector<int> avoid = set->indices;
  if (const std::vector<int>* old = OldOf(variant)) avoid.insert(avoid.end(), old->begin(), old->end());
  const std::vector<int> drawn = Vorlund::RandomUniqueNumbers::Get(GetWorld().GetRandom(), PackSize(), 1, avoid);
  if (drawn.empty()) return;
  // The new mission is registered and checked before the old one is given up, so a draw that can't
  // be used leaves the old mission in place.
  if (std::unique_ptr<Mission> mission = Instance(drawn[0])) {
    mission->Register(variant);
    if (mission->Active) {
      set->missions[static_cast<size_t>(index)]->Unregister();
      set->missions[static_cast<size_t>(index)] = std::move(mission);
      set->indices[static_cast<size_t>(index)] = drawn[0];
    }
  }
  dataChanged_.Raise();
}

void AchievementManager::CollectMissionReward(int index) {
  const auto [variant, position] = GetVariantAndIndex(index);
  VariantSet* set = variant < 0 ? nullptr : FindSet(variant);
  if (!set) return;
  set->missions[static_cast<size_t>(position)]->CollectReward();
  dataChanged_.Raise();
}

void AchievementManager::CollectXpReward(int index) {
  if (index < 0 || index >= static_cast<int>(rewards.size())) return;
  // Copied to a local so that the callback captures the event pointer and not this manager.
  ItemOwnedEvent* owned = itemOwnedEvent;
  rewards[static_cast<size_t>(index)].reward.Collect([owned](GalleryItem* item) {
    if (owned) owned->Raise(ItemOwnedEventData{item, "missions", "missions"});
  });
  dataChanged_.Raise();
}

// The test is for equality, so it relies on achieved stopping exactly at required; Load caps
// restored progress for the same reason.
bool AchievementManager::HasUncollectedMissions() const {
  for (const VariantSet& set : missions_)
    for (const auto& mission : set.missions)
      if (mission->Active && mission->required == mission->achieved && !mission->Collected) return true;
  return false;
}

void AchievementManager::Save() {
  if (!haveSet_) return;  // nothing was loaded in this run: keep what the store holds
  std::string list, old, bar;
  auto& store = GetWorld().Store();
  for (const VariantSet& set : missions_)
    for (size_t i = 0; i < set.missions.size(); ++i) {
      const Mission& mission = *set.missions[i];
      // Four numbers for each mission: pack index, variant, progress as a whole number, collected.
      // Pack index 7 in variant 1 with progress 3, uncollected, adds "-7-1-3-0". Load reads them
      // in this order, so both must change together.
      list += "-" + std::to_string(set.indices[i]) + "-" + std::to_string(set.variant) + "-" +
              std::to_string(static_cast<int>(Vorlund::VL_Currency::RoundHalfToEven(mission.achieved))) + "-" +
              (mission.Collected ? "1" : "0");
      // The key ends in the variant and the place in its set: variant 2, place 0 gives
      // "MissionOptions20".
      store.SetString(optionsKeyPrefix + std::to_string(set.variant) + std::to_string(i),
                      mission.options ? mission.options->Save() : std::string());
    }
  for (const VariantIndices& entry : oldIndices_)
    for (int packIndex : entry.indices) old += "-" + std::to_string(entry.variant) + "-" + std::to_string(packIndex);
  for (const RewardWithRequirement& reward : rewards) bar += reward.reward.Collected ? "-1" : "-0";
  store.SetString(missionsKey, list);
  store.SetString(oldMissionsKey, old);
  store.SetString(rewardsKey, bar);
  if (nextRefreshTime_) store.SetString(timerKey, VL_DateTime::Format(*nextRefreshTime_));
}

// A new set with a full period ahead, as for a first run.
void AchievementManager::Fresh(Time now) {
  // The time is set before the pick because PickNewMissions raises dataChanged_, and the Save it
  // triggers writes the timer along with the set.
  nextRefreshTime_ = now + std::chrono::hours(PeriodHours());
  PickNewMissions();
}

engine::Routine AchievementManager::Load() {
  if (!pack) co_return;
  const auto [ok, now] = co_await GetWorld().Get<services::VL_InternetTime>().GetCurrentTimeAsync();
  if (!ok) co_return;  // no network time: the set in memory stays as it is
  auto& store = GetWorld().Store();
  // No stored missions means a first run.
  if (!store.HasKey(missionsKey)) {
    Fresh(now);
    co_return;
  }
  std::vector<int> stored;
  if (!IntListStringReader::ReadStrict(store.GetString(missionsKey), '-', stored)) {
    Warn(std::string("the stored ") + missionsKey + " '" + store.GetString(missionsKey) +
         "' is not a list of numbers; picking a new set");
    oldIndices_.clear();
    UnregisterAll();
    Fresh(now);
    co_return;
  }
  // Load also runs when a set is already in memory, so the old lists are emptied before they are
  // rebuilt; otherwise each refresh would append to them.
  oldIndices_.clear();
  std::vector<int> old;
  if (!IntListStringReader::ReadStrict(store.GetString(oldMissionsKey), '-', old)) {
    Warn(std::string("the stored ") + oldMissionsKey + " is not a list of numbers; no missions avoided");
    old.clear();
  }
  // The list holds pairs of variant and pack index: 0, 3, 0, 7, 1, 2 becomes {3, 7} for variant 0
  // and {2} for variant 1. An odd number left at the end is ignored.
  for (size_t i = 0; i + 1 < old.size(); i += 2) {
    bool found = false;
    for (VariantIndices& entry : oldIndices_)
      if (entry.variant == old[i]) {
        entry.indices.push_back(old[i + 1]);
        found = true;
      }
    if (!found) oldIndices_.push_back(VariantIndices{old[i], {old[i + 1]}});
  }
  // Must come before the collected flags are restored below, since it resets every reward.
  UnregisterAll();
  std::vector<int> bar;
  if (!IntListStringReader::ReadStrict(store.GetString(rewardsKey), '-', bar)) {
    Warn(std::string("the stored ") + rewardsKey + " is not a list of numbers; the bar starts uncollected");
    bar.clear();
  }
  // The two lengths may differ: surplus flags are ignored, and rewards without a flag stay as
  // reset.
  for (size_t i = 0; i < bar.size() && i < rewards.size(); ++i) rewards[i].reward.Collected = bar[i] == 1;
  for (size_t i = 0; i + 3 < stored.size(); i += 4) {
    const int packIndex = stored[i], variant = stored[i + 1];
    if (packIndex < 0 || packIndex >= PackSize()) continue;
    std::unique_ptr<Mission> mission = Instance(packIndex);
    if (!mission) continue;
    mission->Register(variant);
    if (!mission->Active) continue;
    // Capped because a mission may now require less than when it was stored: 10 against a
    // requirement of 8 becomes 8.
    mission->achieved = std::min(static_cast<float>(stored[i + 2]), mission->required);
    mission->Collected = stored[i + 3] == 1;
    VariantSet& set = SetOf(variant);
    // The size before the push is the place this mission is about to take, matching the index Save
    // puts in the key.
    const std::string optionsKey = optionsKeyPrefix + std::to_string(variant) + std::to_string(set.missions.size());
    if (mission->options && store.HasKey(optionsKey)) mission->options->Load(store.GetString(optionsKey));
    set.missions.push_back(std::move(mission));
    set.indices.push_back(packIndex);
  }
  haveSet_ = true;
  const auto period = std::chrono::hours(PeriodHours());
  const std::string timerText = store.GetString(timerKey);
  const std::optional<Time> timer = VL_DateTime::Parse(timerText);
  if (!timer) {
    // The missions stand; only the countdown starts afresh.
    Warn(std::string("the stored ") + timerKey + " '" + timerText + "' is not a date-time (" + VL_DateTime::kFormat +
         "); the next refresh is a period from now");
    nextRefreshTime_ = now + period;
    dataChanged_.Raise();
    co_return;
  }
  nextRefreshTime_ = *timer;
  if (*nextRefreshTime_ > now + period) {
    // Further ahead than one period can be: an earlier answer or the store was wrong. The set
    // stands and the refresh comes a period from now, never twice.
    Warn(std::string("the stored ") + timerKey + " '" + timerText + "' is more than a period ahead; it is moved to " +
         VL_DateTime::Format(now + period));
    nextRefreshTime_ = now + period;
    dataChanged_.Raise();
    co_return;
  }
  if (now >= *nextRefreshTime_) {
    // Whole periods are added until the time lies ahead, however many were missed. With a period
    // of 4 hours, due at 08:00 and now 17:30, 9.5 hours behind gives 2 + 1 = 3 periods, so the
    // next refresh is at 20:00. When now equals the due time, one period is added.
    const auto behind = now - *nextRefreshTime_;
    *nextRefreshTime_ += period * (behind / period + 1);
    // One pick covers all the missed periods, and its raise stores the moved timer too.
    PickNewMissions();
  }
}

}  // namespace game
