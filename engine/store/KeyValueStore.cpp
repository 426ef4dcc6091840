/*
 * Keeps typed settings in a map and mirrors them to one JSON file. The getters and setters touch
 * only the map; the disk is reached when Reload, which the constructor also runs, fills the map,
 * and when Save writes all of it out. Reload tells a missing file from an unreadable or a damaged
 * one, and that outcome decides whether Save may write: an unreadable file sets savingDisabled_,
 * which holds until another Reload clears it. With an empty file_ both calls return early and the
 * store lives in memory alone.
 */
#include "engine/store/KeyValueStore.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace engine {
namespace {

// The file is {"version": 1, "entries": {"key": {"i": 3} | {"f": 0.5} | {"s": "text"}}}.
constexpr int kVersion = 1;

}  // namespace

KeyValueStore::KeyValueStore(Log& log, std::filesystem::path folder) : log_(log) {
  if (!folder.empty()) file_ = folder / kFileName;
  Reload();
}

// The kind must match exactly: a key that holds 2.5 as a float gives defaultValue here, not 2. The
// float and text getters treat other kinds the same way.
int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    log_.Error("settings: '" + key + "' cannot be set to a value that is not finite; keeping the old value");
    return;
  }
  // Assigning replaces the kind as well as the value, so a key that held a text now answers only
  // to GetFloat.
  entries_[key] = value;
}

namespace {

enum class ReadResult { Ok, Missing, Unreadable };

// The whole file, or why it could not be had: "cannot read" is never "damaged".
ReadResult ReadWhole(const std::filesystem::path& file, std::string& text, std::string& why) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // Whether ec is set for a file that does not exist depends on the library, so both forms count
  // as missing. Any other error must not pass for a new player.
  if (ec || status.type() == std::filesystem::file_type::not_found) {
    if (!ec || ec == std::errc::no_such_file_or_directory) return ReadResult::Missing;
    why = ec.message();
    return ReadResult::Unreadable;
  }
  // Folders are turned away before opening, since some platforms let a stream open one and fail
  // only on reading.
  if (status.type() != std::filesystem::file_type::regular) {
    why = "not a regular file";
    return ReadResult::Unreadable;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return ReadResult::Unreadable;
  }
  text.clear();
  char buffer[1 << 16];
  // A short last chunk makes read fail while gcount is above zero, so its bytes are still taken;
  // the next round reads nothing and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested per chunk, so text passes the limit by at most one buffer however large the file is.
    if (text.size() > KeyValueStore::kMaxFileBytes) {
      why = "larger than " + std::to_string(KeyValueStore::kMaxFileBytes >> 20) + " MB";
      return ReadResult::Unreadable;
    }
  }
  // Reaching the end sets eof and fail but not bad, which marks a real I/O error. Without this
  // test a file cut short by such an error would be taken for a damaged one.
  if (in.bad()) {
    why = "read error";
    return ReadResult::Unreadable;
  }
  return ReadResult::Ok;
}

// One stored entry, or nothing with the reason.
std::optional<KeyValueStore::Entry> ParseEntry(const nlohmann::json& e, std::string& why) {
  if (!e.is_object() || e.size() != 1) {
    why = "not {\"i\"|\"f\"|\"s\": value}";
    return std::nullopt;
  }
  if (e.contains("i") && e["i"].is_number_integer()) {
    // The parser keeps non-negative integers as unsigned, so they are compared as such:
    // 18446744073709551615 read as int64_t would become -1 and seem to fit.
    const bool fits = e["i"].is_number_unsigned()
                          ? e["i"].get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : e["i"].get<int64_t>() >= std::numeric_limits<int>::min() &&
                                e["i"].get<int64_t>() <= std::numeric_limits<int>::max();
    if (fits) return KeyValueStore::Entry{static_cast<int>(e["i"].get<int64_t>())};
    why = "integer out of range";
    return std::nullopt;
  }
  if (e.contains("f") && e["f"].is_number()) {
    const double d = e["f"].get<double>();
    // The range is checked as a double before narrowing, because 1e39 has no float value. A whole
    // number such as {"f": 3} is accepted too.
    if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
      return KeyValueStore::Entry{static_cast<float>(d)};
    why = "number out of range";
    return std::nullopt;
  }
  if (e.contains("s") && e["s"].is_string()) return KeyValueStore::Entry{e["s"].get<std::string>()};
  why = "not {\"i\"|\"f\"|\"s\": value}";
  return std::nullopt;
}

}  // namespace

void KeyValueStore::Reload() {
  entries_.clear();
  // Cleared first, so a Reload after the file has become readable turns saving on again.
  savingDisabled_ = false;
  if (file_.empty()) return;
  std::string text, why;
  switch (ReadWhole(file_, text, why)) {
    case ReadResult::Missing:
      return;  // a new player
    case ReadResult::Unreadable:
      savingDisabled_ = true;
      log_.Error("settings file " + file_.string() + " cannot be read (" + why +
                 "); playing without saving, the file is left as it is");
      return;
    case ReadResult::Ok:
      break;
  }
  std::string problem;
  // Filled apart from entries_, so an exception halfway through leaves the store empty instead of
  // half loaded.
  std::map<std::string, Entry> loaded;
  try {
    const auto doc = nlohmann::json::parse(text);
    // A version other than kVersion, or one of the wrong JSON type (value() then throws), counts
    // as damage just as broken syntax does.
    if (!doc.is_object() || doc.value("version", 0) != kVersion || !doc.contains("entries") ||
        !doc["entries"].is_object())
      throw std::runtime_error("not a settings file");
    for (auto it = doc["entries"].begin(); it != doc["entries"].end(); ++it) {
      std::string bad;
      if (auto entry = ParseEntry(it.value(), bad))
        loaded[it.key()] = std::move(*entry);
      else
        log_.Error("settings: dropped the entry '" + it.key() + "' of " + file_.string() + " (" + bad + ")");
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (problem.empty()) {
    entries_ = std::move(loaded);
    return;
  }
  // Keep the damaged file for inspection and start fresh.
  const std::filesystem::path aside = AsideName(file_);
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  log_.Error("settings file " + file_.string() + " is damaged (" + problem + "); set aside as " +
             aside.filename().string() + ", starting with empty settings");
}

bool KeyValueStore::Save() {
  if (file_.empty()) return true;
  // Refused saves count as attempts too; a store that lives in memory only counts none.
  ++saveAttempts_;
  if (savingDisabled_) {
    if (!saidDisabled_) log_.Error("settings are not saved this run: " + file_.string() + " could not be read");
    saidDisabled_ = true;
    ++saveFailures_;
    return false;
  }
  // Made an object explicitly, since a default json value is null: an empty store would then write
  // null for its entries, which Reload refuses.
  nlohmann::json entries = nlohmann::json::object();
  for (auto& [key, value] : entries_) {
    if (auto* i = std::get_if<int>(&value))
      entries[key] = {{"i", *i}};
    else if (auto* f = std::get_if<float>(&value))
      entries[key] = {{"f", *f}};
    else
      entries[key] = {{"s", std::get<std::string>(value)}};
  }
  // A float widens to double exactly and is written with enough digits to come back the same: 0.1f
  // is stored as 0.10000000149011612 and narrows to 0.1f again.
  const std::string data = nlohmann::json{{"version", kVersion}, {"entries", entries}}.dump(1);
  std::string error;
  if (!WriteFileAtomically(file_, data, error)) {
    log_.Error("settings " + error);
    ++saveFailures_;
    return false;
  }
  if (onSaved_) onSaved_();
  return true;
}

}  // namespace engine
