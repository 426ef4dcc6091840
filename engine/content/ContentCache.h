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
  // below folder. Files that cannot be read are left out, as if missing.
  static std::shared_ptr<const ContentCache> Read(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& textExtensions = {});

  const std::filesystem::path& Folder() const { return folder_; }
  // The text of a file below the folder ("levels/1-01.level"), or null when there is none.
  const std::string* Text(const std::string& relative) const;
  // The parsed document of a ".json" file; null when missing. A malformed file has no
  // document and its parser message in parseError.
  const nlohmann::json* Document(const std::string& relative, std::string& parseError) const;
  bool Has(const std::string& relative) const { return files_.count(relative) != 0; }
  // Every file read, by relative path with '/' separators, sorted.
  const std::vector<std::string>& Files() const { return names_; }

 private:
  struct File {
    std::string text;
    nlohmann::json document;  // discarded for non-JSON and malformed files
    bool parsed = false;
    std::string parseError;
  };
  std::filesystem::path folder_;
  std::unordered_map<std::string, File> files_;
  std::vector<std::string> names_;
};

}  // namespace engine
