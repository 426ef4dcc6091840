#pragma once
// What a designer reads after a play session: the analytics service's JSON lines summed up as
// the level funnel, the currencies' sources and sinks and the ad views per placement.
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace app {

struct AnalyticsReport {
  struct Level {
    int starts = 0, completes = 0, fails = 0;
  };
  struct Flow {
    double source = 0, sink = 0;
    int events = 0;
  };
  std::map<std::string, Level> levels;  // by the progression's parts ("Level 001")
  std::map<std::string, Flow> currencies;
  // "Show Interstitial" / "RewardReceived RewardedVideo" ... -> placement -> count
  std::map<std::string, std::map<std::string, int>> ads;
  double impressionRevenue = 0;
  int impressions = 0;
  int lines = 0;
  std::vector<std::string> badLines;  // "line N: why"; the rest of the file still counts

  int Starts() const;
  int Completes() const;
  int Fails() const;
};

AnalyticsReport ReadAnalytics(std::istream& in);
std::string FormatReport(const AnalyticsReport& report);

}  // namespace app
