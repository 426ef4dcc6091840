#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines reach the listeners, and the console only while it shows debug lines.
enum class LogLevel { Info = 0, Warning = 1, Error = 2, Debug = 3 };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine log sink. Every world has one; lines go to the console (unless muted) and to
// any attached listeners. Tests capture lines with a LogCapture.
class Log {
 public:
  using Listener = std::function<void(const LogLine&)>;

  void Write(LogLevel level, std::string_view text);
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Debug(std::string_view text) { Write(LogLevel::Debug, text); }

  // Console output: on by default; quiet runs and tests turn it off.
  void SetConsole(bool on) { console_ = on; }
  bool Console() const { return console_; }
  void SetConsoleDebug(bool on) { consoleDebug_ = on; }

  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  bool console_ = true;
  bool consoleDebug_ = false;
  int nextId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
};

// Records every line written while it lives.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  int CountAtLevel(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  Log& log_;
  int id_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
