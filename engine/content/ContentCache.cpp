#include "engine/content/ContentCache.h"

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::shared_ptr<const ContentCache> ContentCache::Read(const std::filesystem::path& folder,
                                                       const std::vector<std::string>& textExtensions,
                                                       size_t maxFileBytes, Reading reading) {
  auto cache = std::make_shared<ContentCache>();
  cache->folder_ = folder;
  cache->maxFileBytes_ = maxFileBytes;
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
    if (!EndsWith(rel, ".json") && std::none_of(textExtensions.begin(), textExtensions.end(),
                                                [&](const std::string& e) { return EndsWith(rel, e); }))
      continue;
    cache->names_.push_back(rel);
    cache->entries_.try_emplace(std::move(rel));
  }
  std::sort(cache->names_.begin(), cache->names_.end());
  if (reading == Reading::Now)
    for (const std::string& name : cache->names_) cache->Find(name);
  return cache;
}

void ContentCache::ReadEntry(const std::string& relative, const Entry& entry) const {
  std::ifstream in(folder_ / relative, std::ios::binary);
  if (!in) return;
  File& file = entry.file;
  char buffer[1 << 16];
  while (!file.tooLarge && (in.read(buffer, sizeof buffer) || in.gcount() > 0)) {
    if (file.text.size() + static_cast<size_t>(in.gcount()) > maxFileBytes_) file.tooLarge = true;
    else file.text.append(buffer, static_cast<size_t>(in.gcount()));
  }
  if (file.tooLarge) file.text.clear();
  if (EndsWith(relative, ".json") && !file.tooLarge) {
    try {
      file.document = nlohmann::json::parse(file.text, nullptr, true, /*ignore_comments=*/true);
      file.parsed = true;
    } catch (const nlohmann::json::exception& e) {  // also numbers too large for a double
      file.parseError = e.what();
    }
  }
  entry.readable = true;
}

const ContentCache::File* ContentCache::Find(const std::string& relative) const {
  auto it = entries_.find(relative);
  if (it == entries_.end()) return nullptr;
  const Entry& entry = it->second;
  std::call_once(entry.read, [&] { ReadEntry(relative, entry); });
  return entry.readable ? &entry.file : nullptr;
}

const std::string* ContentCache::Text(const std::string& relative) const {
  const File* file = Find(relative);
  return file && !file->tooLarge ? &file->text : nullptr;
}

}  // namespace engine
