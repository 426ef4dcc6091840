#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The authored files of one content folder, read and parsed once and then only read, so any
// number of worlds (on any threads) start from them without touching the disk. A world keeps
// its own live assets; what it shares is the text and the parsed documents.
class ContentCache {
 public:
  // Reads every ".json" file (parsed) and every file with one of textExtensions (".level")
  // below folder, each up to maxFileBytes. Files that cannot be read are left out, as if missing.
  static std::shared_ptr<const ContentCache> Read(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& textExtensions = {},
                                                  size_t maxFileBytes = size_t{16} << 20);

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
  // The file at a path below the folder ("levels/1-01.level"), or null when there is none.
  const File* Find(const std::string& relative) const;
  // The text of a file of a fitting size, or null.
  const std::string* Text(const std::string& relative) const;
  bool Has(const std::string& relative) const { return files_.count(relative) != 0; }
  // Every file read, by relative path with '/' separators, sorted.
  const std::vector<std::string>& Files() const { return names_; }

 private:
  std::filesystem::path folder_;
  std::unordered_map<std::string, File> files_;
  std::vector<std::string> names_;
};

}  // namespace engine
