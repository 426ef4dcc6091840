#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

// The authored files of one content folder, each read and parsed once and then only read, so
// any number of worlds (on any threads) share them. A world keeps its own live assets; what it
// shares is the text and the parsed documents.
class ContentCache {
 public:
  // Now: every file read up front, so worlds made later never touch the disk. WhenUsed: each
  // file read when first asked for, so a short run reads only what it uses (and the folder is
  // listed only when the whole list is asked for).
  enum class Reading { Now, WhenUsed };

  // Every ".json" file (parsed) and every file with one of textExtensions (".level") below
  // folder, each read up to maxFileBytes. Files that cannot be read are left out, as if missing.
  static std::shared_ptr<const ContentCache> Read(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& textExtensions = {},
                                                  size_t maxFileBytes = size_t{16} << 20,
                                                  Reading reading = Reading::Now);

  // One file read: its text, and for a ".json" file its parsed document (or the parser's
  // message). A file over the size limit keeps neither.
  struct File {
    std::string text;
    nlohmann::json document;
    bool parsed = false;
    bool tooLarge = false;
    std::string parseError;
  };

  const std::filesystem::path& Folder() const { return folder_; }
  // The file at a path below the folder ("levels/1-01.level"), or null when there is none (or
  // it cannot be read).
  const File* Find(const std::string& relative) const;
  // The text of a file of a fitting size, or null.
  const std::string* Text(const std::string& relative) const;
  bool Has(const std::string& relative) const { return Find(relative) != nullptr; }
  // Every file listed, by relative path with '/' separators, sorted.
  const std::vector<std::string>& Files() const;

  // What make builds from the file at relative (a decoded sound), built once and then shared,
  // read-only, by every world of this content. A null answer (the file is broken) is not kept,
  // so each world that asks builds it again and reports the fault itself.
  template <class T, class Make>
  std::shared_ptr<const T> Shared(const std::string& relative, Make&& make) const {
    const std::string key = relative + '\n' + typeid(T).name();
    std::lock_guard lock(sharedMutex_);
    if (auto it = shared_.find(key); it != shared_.end()) return std::static_pointer_cast<const T>(it->second);
    std::shared_ptr<const T> made = make();
    if (made) shared_.emplace(key, made);
    return made;
  }

 private:
  struct Entry {
    mutable std::once_flag read;
    mutable bool readable = false;
    mutable File file;
  };
  void ReadEntry(const std::string& relative, const Entry& entry) const;
  bool Kept(const std::string& relative) const;
  // The entry of a file, made on first use when reading WhenUsed (null: not a content file).
  const Entry* EntryOf(const std::string& relative) const;
  void List() const;

  std::filesystem::path folder_;
  size_t maxFileBytes_ = 0;
  std::vector<std::string> textExtensions_;
  Reading reading_ = Reading::Now;
  mutable std::mutex entriesMutex_;  // WhenUsed: entries are added as files are asked for
  mutable std::unordered_map<std::string, Entry> entries_;  // nodes: an entry stays where it is
  mutable std::once_flag listed_;
  mutable std::vector<std::string> names_;
  mutable std::mutex sharedMutex_;
  mutable std::unordered_map<std::string, std::shared_ptr<const void>> shared_;
};

}  // namespace engine
