/*
 * Turns a played level into "key: value" text and back. Writing is a plain dump of the fields;
 * parsing walks the text line by line, trims both halves of each pair, converts the value by its
 * key and stops at the first bad line. Since blank lines and those starting with # are skipped,
 * the writer's title line reads back as a comment.
 */
#include "app/common/Replay.h"

#include <charconv>
#include <sstream>

namespace app {
namespace {

// Returns a view into the same characters, so the caller's text must outlive it. The trailing '\r'
// goes too, because getline leaves it on files with CRLF line ends.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The number must fill the whole text: "12" passes, while "12x", an empty text or a value too
// large for T fails.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string WriteReplay(const Replay& replay) {
  std::ostringstream out;
  out << "# Swipe Squad replay\n"
      << "content: " << replay.content << "\n"
      << "seed: " << replay.seed << "\n"
      << "level: " << replay.level << "\n"
      << "swipes: " << game::DirectionExtensions::ListText(replay.swipes) << "\n";
  if (replay.outcome)
    out << "outcome: " << OutcomeName(*replay.outcome) << "\n"
        << "stars: " << replay.stars << "\n"
        << "moves: " << replay.moves << "\n";
  return out.str();
}

std::optional<Replay> ParseReplay(std::string_view text, std::string& error) {
  Replay replay;
  bool sawContent = false, sawLevel = false, sawSwipes = false;
  int number = 0;
  std::istringstream in{std::string(text)};
  std::string raw;
  // number counts every line from 1, skipped ones included, so it matches what an editor shows.
  auto fail = [&](const std::string& message) {
    error = "line " + std::to_string(number) + ": " + message;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++number;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return fail("expected \"key: value\"");
    const std::string_view key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
    if (key == "content") {
      replay.content = value;
      sawContent = true;
    } else if (key == "seed") {
      if (!ParseNumber(value, replay.seed)) return fail("the seed is a whole number");
    } else if (key == "level") {
      if (!ParseNumber(value, replay.level) || replay.level < 0) return fail("the level is a level number");
      sawLevel = true;
    } else if (key == "swipes") {
      // An empty value is a valid replay without swipes and never reaches ParseList.
      if (!value.empty() && !game::DirectionExtensions::ParseList(value, replay.swipes))
        return fail("swipes are a list like E,N,W");
      sawSwipes = true;
    } else if (key == "outcome") {
      if (value == "won")
        replay.outcome = LevelOutcome::Won;
      else if (value == "lost")
        replay.outcome = LevelOutcome::Lost;
      else if (value == "unfinished")
        replay.outcome = LevelOutcome::Unfinished;
      else
        return fail("the outcome is won, lost or unfinished");
    } else if (key == "stars" || key == "moves") {
      if (!ParseNumber(value, key == "stars" ? replay.stars : replay.moves)) return fail(std::string(key) + " is a whole number");
    } else {
      return fail("unknown key '" + std::string(key) + "'");
    }
  }
  // The seed may be missing and then stays 1; a missing outcome stays empty.
  if (!sawContent || !sawLevel || !sawSwipes) {
    error = "a replay names its content, level and swipes";
    return std::nullopt;
  }
  return replay;
}

}  // namespace app
