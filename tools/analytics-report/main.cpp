// Sums up a play session's analytics (analytics.jsonl of the save folder): the level funnel,
// currency sources and sinks, ad views per placement.
//
//   analytics-report [FILE]     (default: analytics.jsonl of the save folder)
#include <cstdio>
#include <fstream>

#include "app/common/AnalyticsReport.h"
#include "app/common/GameBoot.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: analytics-report [FILE]\n");
    return 2;
  }
  const std::filesystem::path file = argc == 2 ? std::filesystem::path(argv[1]) : app::DefaultSaveDir() / "analytics.jsonl";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", file.string().c_str());
    return 1;
  }
  const app::AnalyticsReport report = app::ReadAnalytics(in);
  std::fputs(app::FormatReport(report).c_str(), stdout);
  return 0;
}
