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
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
#else
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << data;
  out.flush();
  return static_cast<bool>(out);
#endif
}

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
  std::filesystem::path temp = file;
  temp += ".tmp";
  if (!WriteDurably(temp, data)) {
    error = "could not write " + temp.string();
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = "could not replace " + file.string() + ": " + ec.message();
    return false;
  }
  SyncFolder(file.parent_path());
  return true;
}

std::filesystem::path SetFileAside(const std::filesystem::path& file) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path aside = file;
  aside += ".corrupt-" + std::to_string(stamp);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  return aside;
}

}  // namespace engine
