/*
 * Holds the text and parsed JSON of a content folder for sharing between worlds, reading each file
 * at most once. Read either loads everything before it returns or leaves each file to its first
 * Find. EntryOf picks or adds the entry, and ReadEntry fills it under that entry's own once flag,
 * so threads asking for the same file wait for one read while others go on. The entry map is
 * guarded by entriesMutex_ unless everything was read up front.
 */
#include "engine/content/ContentCache.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
  // The length test comes first, as the subtraction would wrap around for a string shorter than
  // the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::shared_ptr<const ContentCache> ContentCache::Read(const std::filesystem::path& folder,
                                                       const std::vector<std::string>& textExtensions,
                                                       size_t maxFileBytes, Reading reading) {
  auto cache = std::make_shared<ContentCache>();
  cache->folder_ = folder;
  cache->maxFileBytes_ = maxFileBytes;
  cache->textExtensions_ = textExtensions;
  cache->reading_ = reading;
  if (folder.empty()) {
    // Uses up the flag, so a later List does nothing and Files stays empty.
    std::call_once(cache->listed_, [] {});
    return cache;
  }
  if (reading == Reading::Now) {
    cache->List();
    // Filling all entries before the cache is handed out is what lets EntryOf skip the lock in
    // this mode.
    for (const std::string& name : cache->names_) cache->Find(name);
  }
  return cache;
}

bool ContentCache::Kept(const std::string& relative) const {
  return EndsWith(relative, ".json") || std::any_of(textExtensions_.begin(), textExtensions_.end(),
                                                    [&](const std::string& e) { return EndsWith(relative, e); });
}

void ContentCache::List() const {
  std::call_once(listed_, [this] {
    std::vector<std::string> names;
    const std::string root = folder_.generic_string();
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      // The iterator's paths start with the folder's own text: cut it off instead of asking the
      // file system for a relative path.
      std::string rel = it->path().generic_string();
      if (rel.compare(0, root.size(), root) != 0) continue;
      rel.erase(0, root.size());
      while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
      if (Kept(rel)) names.push_back(std::move(rel));
    }
    std::sort(names.begin(), names.end());
    std::lock_guard lock(entriesMutex_);
    // try_emplace leaves an entry that an earlier Find added as it is, with its text and its used
    // flag.
    for (const std::string& name : names) entries_.try_emplace(name);
    names_ = std::move(names);
  });
}

const std::vector<std::string>& ContentCache::Files() const {
  List();
  return names_;
}

const ContentCache::Entry* ContentCache::EntryOf(const std::string& relative) const {
  if (reading_ == Reading::Now) {  // listed and read whole: only read from here on
    auto it = entries_.find(relative);
    return it == entries_.end() ? nullptr : &it->second;
  }
  std::lock_guard lock(entriesMutex_);
  if (auto it = entries_.find(relative); it != entries_.end()) return &it->second;
  // Only what a listing would hold: a content file's kind, below the folder.
  if (folder_.empty() || !Kept(relative) || relative.empty() || relative.front() == '/' ||
      relative.find("..") != std::string::npos)
    return nullptr;
  // Added even if no such file exists, so a miss is remembered too. The pointer is used after the
  // lock is released, so the map must not move or erase its entries.
  return &entries_.try_emplace(relative).first->second;
}

void ContentCache::ReadEntry(const std::string& relative, const Entry& entry) const {
  // One open, one size query and (mostly) one read a file: a start-up reads hundreds of them.
  std::string path = folder_.native();
  path += '/';
  path += relative;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  // Asked of the open descriptor, so the answer is about the very file that is read, and folders
  // are turned away.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return;
  }
  File& file = entry.file;
  const size_t size = static_cast<size_t>(info.st_size);
  if (size > maxFileBytes_) {
    file.tooLarge = true;
  } else {
    // The size the file had when opened, and whatever it has grown by since (up to the limit).
    file.text.resize(size + 1);
    // The spare byte lets the end show without growing: a file of 100 bytes fills 100 of 101, and
    // the next read returns 0.
    size_t got = 0;
    for (;;) {
      if (got == file.text.size()) {
        if (got > maxFileBytes_) break;
        // Doubles for a file that grew, up to one byte past the limit; filling that byte proves
        // the file too large.
        file.text.resize(std::min(got * 2, maxFileBytes_ + 1));
      }
      const ssize_t n = ::read(fd, file.text.data() + got, file.text.size() - got);
      // A read interrupted by a signal is tried again and does not count as the end.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    file.text.resize(got);
    if (got > maxFileBytes_) file.tooLarge = true;
  }
  ::close(fd);
  if (file.tooLarge) file.text.clear();
  if (EndsWith(relative, ".json") && !file.tooLarge) {
    try {
      file.document = nlohmann::json::parse(file.text, nullptr, true, /*ignore_comments=*/true);
      file.parsed = true;
    } catch (const nlohmann::json::exception& e) {  // also numbers too large for a double
      // A malformed document still counts as readable: its text stays available and the message
      // waits for whoever asks for the document.
      file.parseError = e.what();
    }
  }
  // The early returns leave this false, so Find answers null for them. A file over the limit does
  // get here, so callers can tell it from a missing one.
  entry.readable = true;
}

const ContentCache::File* ContentCache::Find(const std::string& relative) const {
  const Entry* entry = EntryOf(relative);
  if (!entry) return nullptr;
  // The map's lock is no longer held here, so a slow read does not block lookups of other files.
  std::call_once(entry->read, [&] { ReadEntry(relative, *entry); });
  return entry->readable ? &entry->file : nullptr;
}

const std::string* ContentCache::Text(const std::string& relative) const {
  const File* file = Find(relative);
  // Null stands for both missing and too large; use Find to tell them apart.
  return file && !file->tooLarge ? &file->text : nullptr;
}

}  // namespace engine
