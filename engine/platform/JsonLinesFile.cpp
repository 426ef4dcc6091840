/*
 * Keeps appended lines in a bounded queue in memory and also writes them to a file in the save
 * folder, reopening the file for each line until a write fails.
 */
#include "engine/platform/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/World.h"

namespace engine {

JsonLinesFile::JsonLinesFile(World& world, std::string fileName) : world_(world) {
  if (!world.Config().saveDir.empty()) path_ = world.Config().saveDir / fileName;
}

void JsonLinesFile::Append(const std::string& line) {
  lines_.push_back(line);
  // The check follows the push, so the queue holds at most kMemoryLines when Append returns.
  if (lines_.size() > kMemoryLines) lines_.pop_front();
  if (path_.empty() || failed_) return;
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (out) out << line << '\n';
  if (out) out.flush();
  if (!out) {
    failed_ = true;
    world_.GetLog().Warning("[engine] cannot write " + path_.string() + " (" + std::strerror(errno) +
                            "); its lines are kept in memory only");
  }
}

}  // namespace engine
