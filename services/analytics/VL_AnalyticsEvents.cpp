/*
 * Turns authored analytics events into calls on the engine's analytics service. A loader starts
 * the service once per run and enables its managers; a manager registers each event on its trigger
 * and hands out shared timers and currency amounts from its own maps. Raising a trigger runs
 * SendEvent, which reads the values at that moment, passes them to the service and writes a log
 * line when ShowLogs is on. Fields with the same timer key share one Timer, and resource events of
 * one currency share one last reported amount. Disable takes the registrations off before the maps
 * go.
 */
#include <cmath>
#include <cstdio>

#include "engine/core/FloatText.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/behaviours/VL_Preferences.h"
#include "framework/utility/VL_Utility.h"
#include "services/analytics/VL_AnalyticsManager.h"

namespace services {
namespace {

// These are used by address, not by value: each pairs with the owner pointer to name one
// registration, and the same pair is passed to take it off again. Separate objects have separate
// addresses, so the start and reset callbacks of one field stay distinct.
constexpr char kTimerStart = 0, kTimerReset = 0, kTrigger = 0;

// The sign is taken off before padding so that it does not use up a digit: 7 gives "007" and -7
// gives "-007", where %03d applied to -7 itself would give "-07". Longer numbers are not cut: 1234
// stays "1234".
std::string IntFormat(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", std::abs(v));
  return (v < 0 ? "-" : "") + std::string(text);
}

}  // namespace

// --- fields ---

std::string VL_AnalyticsUtility::GetFloatString(float v) { return engine::ShortestText(v); }

glm::vec4 VL_AnalyticsUtility::Color(engine::World& world) { return Vorlund::VL_Preferences::Get(world).analyticsColor; }

std::string VL_AnalyticsUtility::ColorString(engine::World& world) {
  const glm::vec4 c = Color(world);
  // Clamping keeps each channel within two hex digits, and adding 0.5 rounds to the nearest byte:
  // 0.5 becomes 127.5, then 128, printed as 80.
  auto byte = [](float f) { return static_cast<unsigned>(glm::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // Six digits and the terminating zero fit; alpha is left out.
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

std::string VL_AnalyticsField::ValueToString(float now) const {
  using U = VL_AnalyticsUtility;
  // Only the reference that matches type is read; the others may hold anything.
  switch (type) {
    case FieldType::Int:
      return std::to_string(intValue.Value());
    case FieldType::IntFormat:
      return IntFormat(intValue.Value());
    case FieldType::Float:
      return U::GetFloatString(floatValue.Value());
    case FieldType::String:
      return stringValue.Value();
    case FieldType::Bool:
      return boolValue.Value() ? "True" : "False";
    case FieldType::Vector2: {
      const glm::vec2 v = vector2Value.Value();
      return "x" + U::GetFloatString(v.x) + " y" + U::GetFloatString(v.y);
    }
    case FieldType::Vector3: {
      const glm::vec3 v = vector3Value.Value();
      return "x" + U::GetFloatString(v.x) + " y" + U::GetFloatString(v.y) + " z" + U::GetFloatString(v.z);
    }
    // The cast cuts the fraction off, so 12.9 seconds reads "12". A field that has no timer
    // registered reads "0".
    case FieldType::Timer:
      return std::to_string(timerRef ? static_cast<long long>(timerRef->GetElapsedTime(now)) : 0LL);
  }
  // Reached only when type holds a number outside the enum.
  return "";
}

std::string VL_AnalyticsField::ToString(float now) const {
  return name.empty() ? std::string() : name + " " + ValueToString(now);
}

// Connects a Timer field to the timer of its key; other field types are left alone. The callbacks
// capture this, so the field must stay at the same address until UnregisterTimer: resizing the
// event's customFields in between would leave them pointing at a dead field.
void VL_AnalyticsField::RegisterTimer(engine::World& world, std::map<std::string, std::shared_ptr<Timer>>& timers) {
  if (type != FieldType::Timer) return;
  // The lookup adds an empty entry for a new key. The first field to arrive fills it, and later
  // fields with that key take the same Timer.
  auto& shared = timers[timerKey];
  if (!shared) shared = std::make_shared<Timer>();
  timerRef = shared;
  world_ = &world;
  // A field without events still reads the shared timer, which another field with the same key may
  // start or reset.
  if (!useEvents) return;
  // Raising the start event again while the timer runs sets a new start time, so the count begins
  // again from 0. A reset stops it at 0 until the next start.
  if (startEvent)
    startEvent->RegisterRaised(this, &kTimerStart, [this] {
      if (timerRef && world_) timerRef->Start(static_cast<float>(world_->GetTime().unscaledTime));
    });
  if (resetEvent)
    resetEvent->RegisterRaised(this, &kTimerReset, [this] {
      if (timerRef) timerRef->Reset();
    });
}

// The channels and useEvents must be the same as at registration, since they decide here which
// callbacks are taken off. Clearing timerRef makes a second call do nothing.
void VL_AnalyticsField::UnregisterTimer() {
  if (type != FieldType::Timer || !timerRef) return;
  timerRef.reset();
  if (useEvents && startEvent) startEvent->UnregisterRaised(this, &kTimerStart);
  if (useEvents && resetEvent) resetEvent->UnregisterRaised(this, &kTimerReset);
}

// --- event descriptions ---

float VL_GAEventData::Now() const { return static_cast<float>(GetWorld().GetTime().unscaledTime); }

engine::AnalyticsService& VL_GAEventData::Service() const { return GetWorld().Get<engine::AnalyticsService>(); }

// The registered_ flag keeps an event that is listed twice from being hooked to its trigger twice,
// which would send it twice per raise.
void VL_GAEventData::Register() {
  if (!trigger || registered_) return;
  trigger->RegisterRaised(this, &kTrigger, [this] { SendEvent(); });
  registered_ = true;
}

void VL_GAEventData::Unregister() {
  if (trigger && registered_) trigger->UnregisterRaised(this, &kTrigger);
  registered_ = false;
}

void VL_GAEventData::RegisterTimers(std::map<std::string, std::shared_ptr<Timer>>& timers) {
  for (auto& f : customFields) f.RegisterTimer(GetWorld(), timers);
}

void VL_GAEventData::UnregisterTimers() {
  for (auto& f : customFields) f.UnregisterTimer();
}

// The time is taken once, so all timer fields of one event are measured at the same instant. The
// order of customFields is kept.
engine::AnalyticsFields VL_GAEventData::GetCustomFieldStrings() const {
  engine::AnalyticsFields out;
  const float now = Now();
  for (auto& f : customFields) out.emplace_back(f.name, f.ValueToString(now));
  return out;
}

// Builds one line from the event's ContentLog and its custom fields, such as "... - Level=007,
// Time=12". Values are read again here, not taken from what was sent, so a subclass must call this
// before it changes state that its ContentLog uses.
void VL_GAEventData::LogEvent() {
  if (!GetWorld().Get<VL_AnalyticsState>().ShowLogs) return;
  std::string line = ContentLog();
  if (!customFields.empty()) {
    line += " - ";
    const float now = Now();
    for (size_t i = 0; i < customFields.size(); ++i)
      line += (i ? ", " : "") + customFields[i].name + "=" + customFields[i].ValueToString(now);
  }
  Vorlund::VL_Utility::Log(GetWorld(), line);
}

void VL_ProgressionEventData::SendEvent() {
  const auto fields = GetCustomFieldStrings();
  // No score and a score of 0 are different to the service: without useScore the value is absent,
  // while useScore with no score variable sends 0.
  const std::optional<int> points = useScore ? std::optional<int>(score ? score->Value() : 0) : std::nullopt;
  Service().AddProgressionEvent(status, GetProgression01(), GetProgression02(), GetProgression03(), points, &fields);
  LogEvent();
}

std::string VL_ProgressionEventData::ContentLog() {
  std::string line = std::string("GA_ProgressionEvent ") + engine::EnumNames<engine::ProgressionStatus>::Name(status);
  // A part without a name comes back empty and is skipped, so the line has no blank sections.
  for (const std::string& part : {GetProgression01(), GetProgression02(), GetProgression03()})
    if (!part.empty()) line += " - " + part;
  if (useScore) line += " - Score: " + std::to_string(score ? score->Value() : 0);
  return line;
}

// Needs a currency; without one lastRegisteredAmount stays unset by this call and nothing is
// registered. It makes the currency and item type known to the service, then joins the amount
// shared by the events of this currency.
void VL_ResourceEventData::Init(std::map<std::string, std::shared_ptr<ResourceValue>>& resources) {
  if (!currency) return;
  auto& service = Service();
  // Several events may name the same currency or item type, so a value already listed is not added
  // again.
  auto add = [](std::vector<std::string>& list, const std::string& v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
  };
  add(service.resourceCurrencies, currency->Name());
  if (!itemType.empty()) add(service.resourceItemTypes, itemType);
  auto& shared = resources[currency->Name()];
  if (!shared) shared = std::make_shared<ResourceValue>();
  lastRegisteredAmount = shared;
  // The amount held now becomes the starting point, so what the player already owns is not
  // reported as a gain by the first event.
  UpdateValue();
}

void VL_ResourceEventData::UpdateValue() {
  if (lastRegisteredAmount) lastRegisteredAmount->lastValue = Current();
}

// Reports the change since the last report, not the balance. With 100 last reported and 130 now it
// sends 30 as Source; if the currency then falls to 110, it sends 20 as Sink. As the last amount
// is shared, a change reported by one event is not reported again by another of the same currency.
void VL_ResourceEventData::SendEvent() {
  if (!currency || !lastRegisteredAmount) return;
  const float last = lastRegisteredAmount->lastValue;
  const float amount = std::fabs(Current() - last);
  // Written as a negation so that NaN is turned away along with 0. Nothing is sent or logged then,
  // and the last amount stays as it was.
  if (!(amount > 0)) return;
  // The amount sent has no sign, so the flow alone carries the direction. With detection off the
  // authored flowType is used, whichever way the currency moved.
  sentFlow_ = autoFlowDetection ? (Current() >= last ? engine::ResourceFlowType::Source : engine::ResourceFlowType::Sink)
                                : flowType;
  // With neither custom fields nor a balance the service gets a null pointer, not an empty list.
  if (FieldsCount() == 0) {
    Service().AddResourceEvent(sentFlow_, currency->Name(), amount, itemType, itemId.Value(), nullptr);
  } else {
    engine::AnalyticsFields fields;
    if (showBalance) fields.emplace_back("Balance", VL_AnalyticsUtility::GetFloatString(Current()));
    for (auto& f : GetCustomFieldStrings()) fields.push_back(f);
    Service().AddResourceEvent(sentFlow_, currency->Name(), amount, itemType, itemId.Value(), &fields);
  }
  // The log must come before UpdateValue: ContentLog works out the amount from the last reported
  // value, which would give 0 once that value has been moved up.
  LogEvent();
  UpdateValue();
}

// The amount here keeps its sign, unlike the one sent: a fall from 130 to 110 is logged as -20.
// The flow shown is the one that SendEvent stored just before.
std::string VL_ResourceEventData::ContentLog() {
  const float last = lastRegisteredAmount ? lastRegisteredAmount->lastValue : 0;
  std::string line = "GA_ResourceEvent " + (currency ? currency->Name() : std::string()) + " " +
                     engine::EnumNames<engine::ResourceFlowType>::Name(sentFlow_) + " - Amount " +
                     VL_AnalyticsUtility::GetFloatString(Current() - last) + " - Type " + itemType + " - Id " +
                     itemId.Value() + " - ";
  if (showBalance) line += "Balance " + VL_AnalyticsUtility::GetFloatString(Current());
  return line;
}

void VL_DesignEventData::SendEvent() {
  const auto fields = GetCustomFieldStrings();
  Service().AddDesignEvent(eventName, eventValue.Value(), &fields);
  LogEvent();
}

std::string VL_DesignEventData::ContentLog() {
  return "GA_DesignEvent " + eventName + " - " + VL_AnalyticsUtility::GetFloatString(eventValue.Value());
}

void VL_ADEventData::SendEvent() {
  const auto fields = GetCustomFieldStrings();
  Service().AddAdEvent(action, type, sdkName.Value(), placement.Value(), &fields);
  LogEvent();
}

std::string VL_ADEventData::ContentLog() {
  return std::string("GA_ADEvent ") + engine::EnumNames<engine::AdAction>::Name(action) + " " +
         engine::EnumNames<engine::AdType>::Name(type) + " - " + sdkName.Value() + " - Placement: " +
         placement.Value();
}

// --- manager and loader ---

void VL_AnalyticsManager::Enable() {
  // Enabling twice first takes the old registrations off, so that every event is set up against
  // the new maps.
  if (enabled_) Disable();
  enabled_ = true;
  timers_ = std::make_unique<std::map<std::string, std::shared_ptr<Timer>>>();
  resources_ = std::make_unique<std::map<std::string, std::shared_ptr<ResourceValue>>>();
  // Logged in development builds, as an editor would.
  if (GetWorld().Config().developmentBuild) GetWorld().Get<VL_AnalyticsState>().ShowLogs = showLogs;
  for (auto* e : progressionEvents)
    if (e) e->Register(), e->RegisterTimers(*timers_);
  // The resource events also need Init, which gives them the shared amount; until then their
  // SendEvent returns without sending. Empty list entries are skipped.
  for (auto* e : resourceEvents)
    if (e) e->Register(), e->RegisterTimers(*timers_), e->Init(*resources_);
  for (auto* e : designEvents)
    if (e) e->Register(), e->RegisterTimers(*timers_);
  for (auto* e : adEvents)
    if (e) e->Register(), e->RegisterTimers(*timers_);
}

// Can be called when nothing is enabled, since the events check their own state before taking
// anything off.
void VL_AnalyticsManager::Disable() {
  auto off = [](auto& list) {
    for (auto* e : list)
      if (e) e->Unregister(), e->UnregisterTimers();
  };
  off(progressionEvents);
  off(resourceEvents);
  off(designEvents);
  off(adEvents);
  timers_.reset();
  resources_.reset();
  enabled_ = false;
}

// Shared by the four index methods. An index from 0 to size - 1 is sent, and an empty entry there
// is quietly ignored; -1 or size itself gives a warning that names the kind of list.
template <class E>
void VL_AnalyticsManager::SendAt(const std::vector<E*>& list, int index, const char* kind) {
  if (index >= 0 && index < static_cast<int>(list.size())) {
    SendEvent(list[static_cast<size_t>(index)]);
    return;
  }
  GetWorld().GetLog().Warning("<color=#" + VL_AnalyticsUtility::ColorString(GetWorld()) + ">GA_Manager: " + kind +
                              " Event index out of range: " + std::to_string(index) + "</color>");
}

void VL_AnalyticsManager::SendProgressionEvent(int i) { SendAt(progressionEvents, i, "Progression"); }
void VL_AnalyticsManager::SendResourceEvent(int i) { SendAt(resourceEvents, i, "Resource"); }
void VL_AnalyticsManager::SendDesignEvent(int i) { SendAt(designEvents, i, "Design"); }
void VL_AnalyticsManager::SendADEvent(int i) { SendAt(adEvents, i, "AD"); }

void VL_AnalyticsLoader::Awake() {
  // A second copy of the long-lived services object (a start-up scene loaded again) is on its
  // way out: the first copy keeps the managers.
  if (GetObject().IsDestroyPending()) return;
  // Set only by the copy that goes on to enable the managers. OnDestroy checks it, so a discarded
  // second copy does not switch off managers that the first one is using.
  enabledManagers_ = true;
  auto& state = GetWorld().Get<VL_AnalyticsState>();
  // The flag lives in the world's state, not in this component, so a later loader skips
  // Initialize. The service is started before Enable because resource events reach for it in Init.
  if (!state.initialized) {
    GetWorld().Get<engine::AnalyticsService>().Initialize();
    state.initialized = true;
  }
  for (auto* m : managers)
    if (m) m->Enable();
}

void VL_AnalyticsLoader::OnDestroy() {
  if (!enabledManagers_) return;
  for (auto* m : managers)
    if (m) m->Disable();
}

// --- reflection ---

void VL_GAEventData::Reflect(engine::ClassBuilder<VL_GAEventData>& c) {
  // SendEvent is virtual, so calling it through this base entry runs the version of the event's
  // actual class.
  c.Field("customFields", &VL_GAEventData::customFields)
      .Field("trigger", &VL_GAEventData::trigger)
      .Method("SendEvent", &VL_GAEventData::SendEvent);
}

void VL_ProgressionEventData::Reflect(engine::ClassBuilder<VL_ProgressionEventData>& c) {
  c.Field("status", &VL_ProgressionEventData::status)
      .Field("progression01", &VL_ProgressionEventData::progression01)
      .Field("progression02", &VL_ProgressionEventData::progression02)
      .Field("progression03", &VL_ProgressionEventData::progression03)
      .Field("useScore", &VL_ProgressionEventData::useScore)
      .Field("score", &VL_ProgressionEventData::score);
}

void VL_ResourceEventData::Reflect(engine::ClassBuilder<VL_ResourceEventData>& c) {
  c.Field("currency", &VL_ResourceEventData::currency)
      .Field("flowType", &VL_ResourceEventData::flowType)
      .Field("autoFlowDetection", &VL_ResourceEventData::autoFlowDetection)
      .Field("showBalance", &VL_ResourceEventData::showBalance)
      .Field("itemType", &VL_ResourceEventData::itemType)
      .Field("itemId", &VL_ResourceEventData::itemId);
}

void VL_DesignEventData::Reflect(engine::ClassBuilder<VL_DesignEventData>& c) {
  c.Field("eventName", &VL_DesignEventData::eventName).Field("eventValue", &VL_DesignEventData::eventValue);
}

void VL_ADEventData::Reflect(engine::ClassBuilder<VL_ADEventData>& c) {
  c.Field("action", &VL_ADEventData::action)
      .Field("adType", &VL_ADEventData::type)  // "type" names the asset's class
      .Field("sdkName", &VL_ADEventData::sdkName)
      .Field("placement", &VL_ADEventData::placement);
}

// Each Send method has two overloads, one taking an index and one taking an event pointer. The
// casts pick the index version; without them the method's address would be ambiguous.
void VL_AnalyticsManager::Reflect(engine::ClassBuilder<VL_AnalyticsManager>& c) {
  c.Field("showLogs", &VL_AnalyticsManager::showLogs)
      .Field("progressionEvents", &VL_AnalyticsManager::progressionEvents)
      .Field("resourceEvents", &VL_AnalyticsManager::resourceEvents)
      .Field("designEvents", &VL_AnalyticsManager::designEvents)
      .Field("adEvents", &VL_AnalyticsManager::adEvents)
      .Method("SendProgressionEvent", static_cast<void (VL_AnalyticsManager::*)(int)>(&VL_AnalyticsManager::SendProgressionEvent))
      .Method("SendResourceEvent", static_cast<void (VL_AnalyticsManager::*)(int)>(&VL_AnalyticsManager::SendResourceEvent))
      .Method("SendDesignEvent", static_cast<void (VL_AnalyticsManager::*)(int)>(&VL_AnalyticsManager::SendDesignEvent))
      .Method("SendADEvent", static_cast<void (VL_AnalyticsManager::*)(int)>(&VL_AnalyticsManager::SendADEvent));
}

void VL_AnalyticsLoader::Reflect(engine::ClassBuilder<VL_AnalyticsLoader>& c) {
  c.Field("managers", &VL_AnalyticsLoader::managers);
}

}  // namespace services
