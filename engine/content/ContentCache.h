#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The authored files of one content folder, each read and parsed once and then only read, so
// any number of worlds (on any threads) share them. A world keeps its own live assets; what it
// shares is the text and the parsed documents.
class ContentCache {
 public:
  // Now: every file read up front, so worlds made later never touch the disk. WhenUsed: each
  // file read when first asked for, so a short run reads only what it uses.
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
  bool Has(const std::string& relative) const { return entries_.count(relative) != 0; }
  // Every file listed, by relative path with '/' separators, sorted.
  const std::vector<std::string>& Files() const { return names_; }

 private:
  struct Entry {
    mutable std::once_flag read;
    mutable bool readable = false;
    mutable File file;
  };
  void ReadEntry(const std::string& relative, const Entry& entry) const;

  std::filesystem::path folder_;
  size_t maxFileBytes_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  std::vector<std::string> names_;
};

}  // namespace engine
