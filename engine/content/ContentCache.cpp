#include "engine/content/ContentCache.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::shared_ptr<const ContentCache> ContentCache::Read(const std::filesystem::path& folder,
                                                       const std::vector<std::string>& textExtensions) {
  auto cache = std::make_shared<ContentCache>();
  cache->folder_ = folder;
  if (folder.empty()) return cache;
  const std::string root = folder.generic_string();
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // The iterator's paths start with the folder's own text: cut it off instead of asking the
    // file system for a relative path.
    std::string rel = it->path().generic_string();
    if (rel.compare(0, root.size(), root) != 0) continue;
    rel.erase(0, root.size());
    while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    const bool json = EndsWith(rel, ".json");
    if (!json && std::none_of(textExtensions.begin(), textExtensions.end(),
                              [&](const std::string& e) { return EndsWith(rel, e); }))
      continue;
    std::ifstream in(it->path(), std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    File file;
    file.text = text.str();
    if (json) {
      try {
        file.document = nlohmann::json::parse(file.text, nullptr, true, /*ignore_comments=*/true);
        file.parsed = true;
      } catch (const nlohmann::json::parse_error& e) {
        file.parseError = e.what();
      }
    }
    cache->names_.push_back(rel);
    cache->files_.emplace(std::move(rel), std::move(file));
  }
  std::sort(cache->names_.begin(), cache->names_.end());
  return cache;
}

const std::string* ContentCache::Text(const std::string& relative) const {
  auto it = files_.find(relative);
  return it == files_.end() ? nullptr : &it->second.text;
}

const nlohmann::json* ContentCache::Document(const std::string& relative, std::string& parseError) const {
  auto it = files_.find(relative);
  if (it == files_.end()) return nullptr;
  if (!it->second.parsed) {
    parseError = it->second.parseError;
    return nullptr;
  }
  return &it->second.document;
}

}  // namespace engine
