/*
 * Replaces files by writing a sibling temporary and renaming it over the target, and picks unused
 * names for files that are set aside. WriteFileAtomically depends on its order: the data is
 * written in full before the rename, and the folder is synced after it.
 */
#include "engine/store/AtomicFile.h"

#include <chrono>
#include <fstream>

#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

bool WriteDurably(const std::filesystem::path& file, const std::string& data) {
#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    // A write may take only part of the data: if 4 of 10 bytes went out, the next round offers the
    // remaining 6.
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // Synced before the caller renames, or the new name could reach the disk ahead of its contents.
  // The result is kept so that the descriptor is closed either way.
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
#else
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << data;
  out.flush();
  return static_cast<bool>(out);
#endif
}

// The rename is an entry in the folder, which needs its own sync. Failure is ignored because the
// new file is already in place.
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

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& data, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // A link is kept and its target replaced, in the target's own folder so the rename is atomic.
  std::filesystem::path target = file;
  // The limit of 8 ends a cycle of links. A relative link is resolved from its own folder: /a/cfg
  // pointing to ../b/real gives /a/../b/real.
  for (int hops = 0; hops < 8 && std::filesystem::is_symlink(target, ec); ++hops) {
    const auto next = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  std::filesystem::path temp = target;
  temp += ".tmp";
  if (!WriteDurably(temp, data)) {
    error = "could not be written to " + temp.string();
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    // Built before the cleanup, which overwrites ec.
    error = "could not replace " + target.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

std::filesystem::path AsideName(const std::filesystem::path& file) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path base = file;
  base += ".corrupt-" + std::to_string(stamp);
  std::filesystem::path aside = base;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  for (int n = 2; std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n) {
    aside = base;
    aside += "-";  // in two steps: GCC 12 warns falsely about "-" + a temporary string
    aside += std::to_string(n);
  }
  return aside;
}

std::filesystem::path SetFileAside(const std::filesystem::path& file) {
  // Kept for the return value: after the rename this name is taken, and a second call would give
  // another.
  const std::filesystem::path aside = AsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  return aside;
}

}  // namespace engine
