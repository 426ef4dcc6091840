/*
 * Sends log lines to the console, as level and settings allow, and then to the listeners, which
 * receive them even while the console is muted. LogCapture is such a listener: it attaches when
 * built and detaches when destroyed, so the log has to outlive it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
  if (console_ && (level != LogLevel::Debug || consoleDebug_)) {
    // Indexed by the value of LogLevel, so the order must follow the enum: Error is 2 and picks
    // "error: ".
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: ", "debug: "};
    std::FILE* out = level == LogLevel::Info || level == LogLevel::Debug ? stdout : stderr;
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(out, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
  }
  if (listeners_.empty()) return;
  LogLine line{level, std::string(text)};
  // A listener may detach itself while it runs.
  auto snapshot = listeners_;
  // Runs over the copy, so a listener added during this line first hears the next one.
  for (auto& [id, listener] : snapshot) listener(line);
}

int Log::AddListener(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void Log::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture(Log& log) : log_(log) {
  id_ = log_.AddListener([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { log_.RemoveListener(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

int LogCapture::CountAtLevel(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
