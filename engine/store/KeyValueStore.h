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
// leaves the previous file; a file that is a symbolic link is written through to its target.
// Loading keeps every entry it can read: an entry that does not parse (a wrong kind, a number
// out of its range) is dropped with a log line. A file that is not a settings file at all is
// damaged: it is set aside under a name of its own and the store starts empty. A file that
// cannot be read (permissions, I/O, a folder, larger than kMaxFileBytes) is left where it is and
// the store runs without saving, said once. It never stops the game.
class KeyValueStore {
 public:
  using Entry = std::variant<int, float, std::string>;

  // An empty folder keeps the store in memory only.
  KeyValueStore(Log& log, std::filesystem::path folder);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value) { entries_[key] = value; }
  // A value that is not finite is refused (logged; the old value stays): it has no stored form.
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value) { entries_[key] = std::move(value); }
  bool HasKey(const std::string& key) const { return entries_.count(key) != 0; }
  void DeleteKey(const std::string& key) { entries_.erase(key); }
  void DeleteAll() { entries_.clear(); }
  // Takes every entry of other in place of its own (a copied world's store); the file is not written.
  void CopyEntriesFrom(const KeyValueStore& other) { entries_ = other.entries_; }

  // Writes the file; returns false (with a log line) when it could not.
  bool Save();
  // Saves asked for and saves that failed since the store was made.
  int SaveAttempts() const { return saveAttempts_; }
  int SaveFailures() const { return saveFailures_; }
  // The file could not be read, so nothing is written over it this run.
  bool SavingDisabled() const { return savingDisabled_; }
  // Reads the file again, replacing what is in memory.
  void Reload();
  // Called after each successful Save(), so a platform can carry the file further (the browser
  // build copies the save folder into the page's persistent storage).
  void SetOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }

  const std::filesystem::path& File() const { return file_; }
  static constexpr const char* kFileName = "settings.json";
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

 private:
  Log& log_;
  std::filesystem::path file_;
  std::map<std::string, Entry> entries_;
  int saveAttempts_ = 0;
  int saveFailures_ = 0;
  bool savingDisabled_ = false;
  bool saidDisabled_ = false;
  std::function<void()> onSaved_;
};

}  // namespace engine
