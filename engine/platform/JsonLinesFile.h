#pragma once
#include <deque>
#include <filesystem>
#include <string>

namespace engine {

class World;

// An append-only file of one JSON object per line in the save folder (analytics, attribution).
// Every line is also kept in memory (the newest kMemoryLines), so runs without a save folder and
// tests can read what was written. A file that cannot be written is reported once in the log and
// the lines go on to memory only: play never stops for it.
class JsonLinesFile {
 public:
  static constexpr size_t kMemoryLines = 100000;

  JsonLinesFile(World& world, std::string fileName);

  void Append(const std::string& line);
  const std::deque<std::string>& Lines() const { return lines_; }
  // Empty when the world keeps no save folder.
  const std::filesystem::path& Path() const { return path_; }

 private:
  World& world_;
  std::filesystem::path path_;
  std::deque<std::string> lines_;
  bool failed_ = false;
};

}  // namespace engine
