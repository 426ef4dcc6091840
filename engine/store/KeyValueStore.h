#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Log;

// The persistent key-value settings store: ints, floats and texts by key, kept in memory and
// written to one file by Save(). Saving is atomic (temporary file, flush, rename), so a crash
// leaves the previous file. A corrupt or unreadable file is set aside with a log line and the
// store starts empty; it never stops the game.
class KeyValueStore {
 public:
  using Entry = std::variant<int, float, std::string>;

  // An empty folder keeps the store in memory only.
  KeyValueStore(Log& log, std::filesystem::path folder);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value) { entries_[key] = value; }
  void SetFloat(const std::string& key, float value) { entries_[key] = value; }
  void SetString(const std::string& key, std::string value) { entries_[key] = std::move(value); }
  bool HasKey(const std::string& key) const { return entries_.count(key) != 0; }
  void DeleteKey(const std::string& key) { entries_.erase(key); }
  void DeleteAll() { entries_.clear(); }

  // Writes the file; returns false (with a log line) when it could not.
  bool Save();
  // Reads the file again, replacing what is in memory.
  void Reload();
  // Called after each successful Save(), so a platform can carry the file further (the browser
  // build copies the save folder into the page's persistent storage).
  void SetOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }

  const std::filesystem::path& File() const { return file_; }
  static constexpr const char* kFileName = "settings.json";

 private:
  Log& log_;
  std::filesystem::path file_;
  std::map<std::string, Entry> entries_;
  std::function<void()> onSaved_;
};

}  // namespace engine
