#include "engine/store/KeyValueStore.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

// The file is {"version": 1, "entries": {"key": {"i": 3} | {"f": 0.5} | {"s": "text"}}}.
constexpr int kVersion = 1;

bool WriteDurably(const std::filesystem::path& file, const std::string& data) {
#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
#else
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << data;
  out.flush();
  return static_cast<bool>(out);
#endif
}

void SyncFolder(const std::filesystem::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
  const int fd = ::open(folder.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  (void)folder;
#endif
}

}  // namespace

KeyValueStore::KeyValueStore(Log& log, std::filesystem::path folder) : log_(log) {
  if (!folder.empty()) file_ = folder / kFileName;
  Reload();
}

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

void KeyValueStore::Reload() {
  entries_.clear();
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;  // a new player

  std::string text;
  {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  std::map<std::string, Entry> loaded;
  std::string problem;
  try {
    const auto doc = nlohmann::json::parse(text);
    if (!doc.is_object() || doc.value("version", 0) != kVersion || !doc.contains("entries") ||
        !doc["entries"].is_object())
      throw std::runtime_error("not a settings file");
    for (auto it = doc["entries"].begin(); it != doc["entries"].end(); ++it) {
      const auto& e = it.value();
      if (e.contains("i") && e["i"].is_number_integer())
        loaded[it.key()] = e["i"].get<int>();
      else if (e.contains("f") && e["f"].is_number())
        loaded[it.key()] = e["f"].get<float>();
      else if (e.contains("s") && e["s"].is_string())
        loaded[it.key()] = e["s"].get<std::string>();
      else
        throw std::runtime_error("bad entry '" + it.key() + "'");
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (problem.empty()) {
    entries_ = std::move(loaded);
    return;
  }
  // Keep the damaged file for inspection and start fresh.
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + std::to_string(stamp);
  std::filesystem::rename(file_, aside, ec);
  log_.Error("settings file " + file_.string() + " is unreadable (" + problem + "); set aside as " +
             aside.filename().string() + ", starting with empty settings");
}

bool KeyValueStore::Save() {
  if (file_.empty()) return true;
  nlohmann::json entries = nlohmann::json::object();
  for (auto& [key, value] : entries_) {
    if (auto* i = std::get_if<int>(&value))
      entries[key] = {{"i", *i}};
    else if (auto* f = std::get_if<float>(&value))
      entries[key] = {{"f", *f}};
    else
      entries[key] = {{"s", std::get<std::string>(value)}};
  }
  const std::string data = nlohmann::json{{"version", kVersion}, {"entries", entries}}.dump(1);
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path temp = file_;
  temp += ".tmp";
  if (!WriteDurably(temp, data)) {
    log_.Error("settings could not be written to " + temp.string());
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) {
    log_.Error("settings could not replace " + file_.string() + ": " + ec.message());
    return false;
  }
  SyncFolder(file_.parent_path());
  if (onSaved_) onSaved_();
  return true;
}

}  // namespace engine
