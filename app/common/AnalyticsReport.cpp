/*
 * Turns a log of analytics events, one JSON value per line, into totals and prints them as
 * plain-text tables. ReadAnalytics goes through the stream once and adds the events to the
 * report's maps and counters; FormatReport then only reads the finished report. A line that does
 * not parse or is not an object is noted and skipped, so one broken line does not lose the rest.
 * The maps are ordered, so the rows of a section come out sorted by name.
 */
#include "app/common/AnalyticsReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace app {
namespace {

// Gives an empty string both for a missing key and for a value that is not a string, so callers
// need no checks of their own.
std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double Number(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Joins the parts that are not empty: "World 1", "" and "Level 003" give "World 1 / Level 003",
// with no stray separator for the middle one.
std::string Progression(const nlohmann::json& j) {
  std::string out;
  for (const char* part : {"progression01", "progression02", "progression03"}) {
    const std::string p = Text(j, part);
    if (!p.empty()) out += (out.empty() ? "" : " / ") + p;
  }
  return out.empty() ? "(unnamed)" : out;
}

}  // namespace

int AnalyticsReport::Starts() const {
  int n = 0;
  for (auto& [name, l] : levels) n += l.starts;
  return n;
}
int AnalyticsReport::Completes() const {
  int n = 0;
  for (auto& [name, l] : levels) n += l.completes;
  return n;
}
int AnalyticsReport::Fails() const {
  int n = 0;
  for (auto& [name, l] : levels) n += l.fails;
  return n;
}

AnalyticsReport ReadAnalytics(std::istream& in) {
  AnalyticsReport r;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Blank lines are skipped but already counted, so the numbers in badLines match the lines of
    // the input.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(line);
    } catch (const std::exception&) {
      r.badLines.push_back("line " + std::to_string(number) + ": not JSON");
      continue;
    }
    if (!j.is_object()) {
      r.badLines.push_back("line " + std::to_string(number) + ": not an object");
      continue;
    }
    // Counts every JSON object, even one whose event kind matches no branch below.
    ++r.lines;
    const std::string event = Text(j, "event");
    if (event == "progression") {
      // The lookup creates the level's entry, so an event with some other status still gives the
      // level a row of zeros.
      auto& level = r.levels[Progression(j)];
      const std::string status = Text(j, "status");
      if (status == "Start") ++level.starts;
      if (status == "Complete") ++level.completes;
      if (status == "Fail") ++level.fails;
    } else if (event == "resource") {
      // Only "Sink" goes to sink; any other flow, a missing one included, is added to source.
      auto& flow = r.currencies[Text(j, "currency")];
      ++flow.events;
      (Text(j, "flow") == "Sink" ? flow.sink : flow.source) += Number(j, "amount");
    } else if (event == "ad") {
      const std::string placement = Text(j, "placement");
      ++r.ads[Text(j, "action") + " " + Text(j, "adType")][placement.empty() ? "(none)" : placement];
    } else if (event == "impression") {
      ++r.impressions;
      r.impressionRevenue += Number(j, "revenue");
    }
  }
  return r;
}

std::string FormatReport(const AnalyticsReport& r) {
  std::string out;
  char buf[256];
  std::snprintf(buf, sizeof buf, "%d event(s); %d start(s), %d complete(s), %d fail(s)\n\nLevel funnel\n", r.lines,
                r.Starts(), r.Completes(), r.Fails());
  out += buf;
  std::snprintf(buf, sizeof buf, "  %-28s %7s %9s %6s\n", "level", "starts", "completes", "fails");
  out += buf;
  for (auto& [name, l] : r.levels) {
    std::snprintf(buf, sizeof buf, "  %-28s %7d %9d %6d\n", name.c_str(), l.starts, l.completes, l.fails);
    out += buf;
  }
  out += "\nCurrencies\n";
  std::snprintf(buf, sizeof buf, "  %-16s %10s %10s %7s\n", "currency", "sources", "sinks", "events");
  out += buf;
  for (auto& [name, f] : r.currencies) {
    std::snprintf(buf, sizeof buf, "  %-16s %10g %10g %7d\n", name.c_str(), f.source, f.sink, f.events);
    out += buf;
  }
  out += "\nAds per placement\n";
  for (auto& [kind, placements] : r.ads)
    for (auto& [placement, count] : placements) {
      std::snprintf(buf, sizeof buf, "  %-32s %-16s %5d\n", kind.c_str(), placement.c_str(), count);
      out += buf;
    }
  std::snprintf(buf, sizeof buf, "  impressions %d, revenue $%.4f\n", r.impressions, r.impressionRevenue);
  out += buf;
  for (auto& bad : r.badLines) out += "skipped " + bad + "\n";
  return out;
}

}  // namespace app
