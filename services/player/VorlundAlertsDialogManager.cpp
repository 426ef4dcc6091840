/*
 * Reads the stored user type, requirement and override key shortly after start and switches on the
 * matching alert checks and reward settings. CheckUserChannelAquisition drives the work: it picks
 * one authored override string by key and passes it to ApplyOverrideValues, which parses it and
 * writes the RC variables. One instance is kept through VorlundAlertsState, and a duplicate never
 * schedules the check.
 */
#include "services/player/VorlundAlertsDialogManager.h"

#include <charconv>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "framework/utility/VL_SingleInstance.h"

namespace services {

void VorlundAlertsDialogManager::Reflect(engine::ClassBuilder<VorlundAlertsDialogManager>& c) {
  c.Field("debugForceToShow", &VorlundAlertsDialogManager::debugForceToShow)
      .Field("canCheckNoInternetConnection", &VorlundAlertsDialogManager::canCheckNoInternetConnection)
      .Field("canCheckIdleUser", &VorlundAlertsDialogManager::canCheckIdleUser)
      .Field("isLevel50User", &VorlundAlertsDialogManager::isLevel50User)
      .Field("ZKA_override1", &VorlundAlertsDialogManager::ZKA_override1)
      .Field("ZKA_override2", &VorlundAlertsDialogManager::ZKA_override2)
      .Field("ZKA_override3", &VorlundAlertsDialogManager::ZKA_override3)
      .Field("ZKA_override4", &VorlundAlertsDialogManager::ZKA_override4)
      .Field("RC_firstAd", &VorlundAlertsDialogManager::RC_firstAd)
      .Field("RC_intervalAds", &VorlundAlertsDialogManager::RC_intervalAds)
      .Field("RC_multiplyLVL", &VorlundAlertsDialogManager::RC_multiplyLVL)
      .Field("RC_rewardKill", &VorlundAlertsDialogManager::RC_rewardKill)
      .Field("RC_rewardbase", &VorlundAlertsDialogManager::RC_rewardbase)
      .Method("CheckUserChannelAquisition", &VorlundAlertsDialogManager::CheckUserChannelAquisition)
      .Method("OverrideValuesForZKAUsers", &VorlundAlertsDialogManager::OverrideValuesForZKAUsers)
      .Method("ApplyOverrideValues", &VorlundAlertsDialogManager::ApplyOverrideValues);
}

void VorlundAlertsDialogManager::Awake() {
  auto& state = GetWorld().Get<VorlundAlertsState>();
  // The result is remembered because Start must also skip its work on a duplicate.
  duplicate_ = !Vorlund::KeepSingleInstance(*this, state.instance);
  if (duplicate_) return;
}

void VorlundAlertsDialogManager::Start() {
  if (duplicate_) return;
  // The store is read three seconds after Start, so values written to it in that time are still
  // seen.
  Invoke("CheckUserChannelAquisition", 3.0f, [this] { CheckUserChannelAquisition(); });
}

void VorlundAlertsDialogManager::OnDestroy() {
  auto& state = GetWorld().Get<VorlundAlertsState>();
  // A duplicate being destroyed must not clear the entry of the instance that was kept.
  if (state.instance.Get() == this) state.instance = nullptr;
}

void VorlundAlertsDialogManager::CheckUserChannelAquisition() {
  const engine::KeyValueStore& store = GetWorld().Store();
  std::string userType = store.GetString(kUserTypeKey, "");
  std::string requirement = store.GetString(kRequirementKey, "");
  std::string overrideValues = store.GetString(kOverrideValuesKey, "");
  // The forced values replace the stored ones in memory only; the store is not written.
  if (debugForceToShow) {
    userType = "reward";
    requirement = "level50";
    overrideValues = "override1";
  }
  // For other user types no variable is touched, so they keep the values they had.
  if (userType != "reward") return;
  if (canCheckNoInternetConnection) canCheckNoInternetConnection->SetValue(true);
  // Overrides apply to each reward user, before the requirement is looked at.
  OverrideValuesForZKAUsers(overrideValues);
  if (requirement == "level50") {
    if (isLevel50User) isLevel50User->SetValue(true);
    return;
  }
  // The idle check is turned on only for the playtime requirement. Another unknown requirement
  // leaves a reward user with the internet check and the overrides.
  if (IsPlaytime(requirement) && canCheckIdleUser) canCheckIdleUser->SetValue(true);
}

bool VorlundAlertsDialogManager::IsPlaytime(const std::string& campaing) {
  // Just these four spellings match; the comparison is case-sensitive, so "PLAYTIME" does not.
  return campaing == "playtime" || campaing == "Playtime" || campaing == "PlayTime" || campaing == "playTime";
}

void VorlundAlertsDialogManager::OverrideValuesForZKAUsers(const std::string& overrideKey) {
  // An empty or unknown key, or an unassigned variable, gives null and leaves the RC values as
  // they are.
  engine::Variable<std::string>* set = overrideKey == "override1"   ? ZKA_override1
                                       : overrideKey == "override2" ? ZKA_override2
                                       : overrideKey == "override3" ? ZKA_override3
                                       : overrideKey == "override4" ? ZKA_override4
                                                                    : nullptr;
  if (set) ApplyOverrideValues(set->Value());
}

void VorlundAlertsDialogManager::ApplyOverrideValues(const std::string& overrideValues) {
  if (overrideValues.empty()) return;
  engine::Log& log = GetWorld().GetLog();
  log.Info("ZKA_USER:APPLY OVERRIDE WITH THE FOLLOWING VALUES: " + overrideValues);
  // Starting with one empty piece makes the count one more than the commas. "1,2,3,4," therefore
  // gives five pieces, passes the count test and fails later on the empty last one.
  std::vector<std::string> pieces(1);
  for (char ch : overrideValues) {
    if (ch == ',')
      pieces.emplace_back();
    else
      pieces.back() += ch;
  }
  if (pieces.size() != 5) {
    log.Info("ZKA_USER:CAN'T APPLY BECAUSE INPUT VALUES ARE : " + std::to_string(pieces.size()) + " INSTEAD OF 5");
    return;
  }
  // Values are collected here first, so that the variables are not changed until the whole string
  // has parsed.
  int values[5] = {};
  bool failed = false;
  // The loop goes on after a bad piece, so each one is logged in a single pass.
  for (size_t i = 0; i < pieces.size(); ++i) {
    // A decimal integer, optionally signed, with white space around it at most.
    const std::string& piece = pieces[i];
    const size_t from = piece.find_first_not_of(" \t\r\n");
    const size_t to = piece.find_last_not_of(" \t\r\n");
    // A blank piece has no first character to find; it becomes an empty range, which is rejected
    // below.
    const char* first = from == std::string::npos ? piece.data() + piece.size() : piece.data() + from;
    const char* last = from == std::string::npos ? first : piece.data() + to + 1;
    // std::from_chars does not accept a leading plus, so it is skipped: " +30 " is read as 30. A
    // lone "+" is kept and fails.
    if (last - first > 1 && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, values[i]);
    // Requiring the parse to end at the last character rejects "12.5" and "12x", which would
    // otherwise read as 12. Numbers too large for an int arrive as an error.
    if (first == last || error != std::errc() || end != last) {
      log.Error("ZKA USER: ERROR IN PARSING: " + piece);
      failed = true;
    }
  }
  // All or nothing: one bad piece leaves the five variables as they were.
  if (failed) return;
  // The position in the string decides the target: "60,45,2,3,10" sets the first ad to 60, the
  // interval to 45, the multiplier to 2, the kill reward to 3 and the base reward to 10.
  // Unassigned variables are skipped.
  if (RC_firstAd) RC_firstAd->SetValue(values[0]);
  if (RC_intervalAds) RC_intervalAds->SetValue(static_cast<float>(values[1]));
  if (RC_multiplyLVL) RC_multiplyLVL->SetValue(values[2]);
  if (RC_rewardKill) RC_rewardKill->SetValue(static_cast<float>(values[3]));
  if (RC_rewardbase) RC_rewardbase->SetValue(static_cast<float>(values[4]));
}

}  // namespace services
