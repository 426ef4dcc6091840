#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/HttpClient.h"
#include "game/GameTypes.h"
#include "services/player/VL_InternetTime.h"
#include "support/LocalHttpServer.h"
#include "support/TestWorld.h"

namespace vl_internet_time_test {

using namespace std::chrono;
using services::VL_InternetTime;
using services::VL_InternetTimeResult;
using testing_support::LocalHttpServer;
using Reply = LocalHttpServer::Reply;

struct Host : engine::Component {};

const sys_seconds kNov6 = sys_days(year(2026) / December / 24) + hours(8) + minutes(49) + seconds(37);

// These tests point the service at their own local server through its settings asset.
engine::WorldConfig AuthoredEndpointConfig() {
  engine::WorldConfig config = testing_support::QuietConfig();
  config.settings.erase("internetTime.endpoint");
  return config;
}

class InternetTimeTest : public ::testing::Test {
 protected:
  engine::World world{AuthoredEndpointConfig()};
  VL_InternetTime& internetTime = world.Get<VL_InternetTime>();
  services::VL_InternetTimeSettings* settings = world.Assets().Create<services::VL_InternetTimeSettings>("s");
  Host* host = world.CreateObject("host")->AddComponent<Host>();

  void UseEndpoint(std::string url, float timeout = 3) {
    settings->endpoint = std::move(url);
    settings->timeoutSeconds = timeout;
    internetTime.SetSettings(settings);
  }
  // Asks from a routine, as the timers do, and steps until the answer.
  VL_InternetTimeResult Ask() {
    VL_InternetTimeResult got;
    bool done = false;
    host->StartRoutine(engine::FromLambda([&]() -> engine::Routine {
      got = co_await internetTime.GetCurrentTimeAsync();
      done = true;
    }));
    EXPECT_TRUE(testing_support::StepUntil(world, [&] { return done; }));
    return got;
  }
};

TEST_F(InternetTimeTest, TakesTheDateHeaderWhateverTheStatus) {
  for (int status : {200, 204, 500}) {
    LocalHttpServer server([&](const std::string&) {
      return Reply{LocalHttpServer::Response(status, {"date: Thu, 24 Dec 2026 08:49:37 GMT"}, "ignored")};
    });
    UseEndpoint(server.Url("/time"));
    const VL_InternetTimeResult r = Ask();
    EXPECT_TRUE(r.success) << status;
    EXPECT_EQ(r.time, kNov6) << status;
    EXPECT_EQ(server.LastRequest().rfind("GET /time ", 0), 0u);
  }
}

TEST_F(InternetTimeTest, FailsWithTheMinimumTimeWithoutAReadableDate) {
  LocalHttpServer noDate([](const std::string&) { return Reply{LocalHttpServer::Response(200, {})}; });
  LocalHttpServer badDate([](const std::string&) { return Reply{LocalHttpServer::Response(200, {"Date: soon"})}; });
  LocalHttpServer silent([](const std::string&) { return Reply{std::nullopt, true}; });
  testing_support::RefusingPort refusing;
  engine::LogCapture log(world.GetLog());
  for (const std::string& url : {noDate.Url(), badDate.Url(), silent.Url(), refusing.Url()}) {
    UseEndpoint(url, 0.3f);
    const VL_InternetTimeResult r = Ask();
    EXPECT_FALSE(r.success) << url;
    EXPECT_EQ(r.time, Vorlund::VL_DateTime::MinValue()) << url;
  }
  EXPECT_TRUE(log.Lines().empty());  // the callers decide what a failure means
}

TEST_F(InternetTimeTest, AStoppedQueryCancelsItsRequest) {
  LocalHttpServer silent([](const std::string&) { return Reply{std::nullopt, true}; });
  UseEndpoint(silent.Url());
  host->StartRoutine(engine::FromLambda([&]() -> engine::Routine {
    (void)co_await internetTime.GetCurrentTimeAsync();
  }));
  auto& http = world.Get<engine::HttpClient>();
  EXPECT_EQ(http.PendingCount(), 1u);
  host->GetObject().SetActive(false);
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(InternetTimeTest, AnInjectedSourceAnswersInsteadOfTheNetwork) {
  std::vector<VL_InternetTime::Answer> asked;
  internetTime.SetSource([&](VL_InternetTime::Answer answer) { asked.push_back(std::move(answer)); });
  VL_InternetTimeResult got;
  bool done = false;
  host->StartRoutine(engine::FromLambda([&]() -> engine::Routine {
    got = co_await internetTime.GetCurrentTimeAsync();
    done = true;
  }));
  world.RunFrames(3);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(done);
  asked[0]({true, kNov6});
  world.Step(1.0f / 60);
  EXPECT_TRUE(done);
  EXPECT_EQ(got.time, kNov6);
  EXPECT_EQ(world.Get<engine::HttpClient>().PendingCount(), 0u);
}

TEST(InternetTimeSettings, AreReadFromTheContentWithBuiltInDefaultsWithout) {
  LocalHttpServer server([](const std::string&) {
    return Reply{LocalHttpServer::Response(200, {"Date: Thu, 24 Dec 2026 08:49:37 GMT"})};
  });
  testing_support::TempDir dir;
  dir.Write("settings/internetTime.json",
            R"({"type": "VL_InternetTimeSettings", "endpoint": ")" + server.Url() + R"(", "timeoutSeconds": 2})");
  engine::WorldConfig config = AuthoredEndpointConfig();
  config.contentDir = dir.Path();
  config.types = game::GameTypeRegistry();
  engine::World world(config);
  auto& internetTime = world.Get<VL_InternetTime>();
  EXPECT_EQ(internetTime.Settings().endpoint, server.Url());
  EXPECT_FLOAT_EQ(internetTime.Settings().timeoutSeconds, 2);
  VL_InternetTimeResult got;
  world.Routines().Start(nullptr, engine::FromLambda([&]() -> engine::Routine {
    got = co_await internetTime.GetCurrentTimeAsync();
  }));
  ASSERT_TRUE(testing_support::StepUntil(world, [&] { return got.success; }));
  EXPECT_EQ(got.time, kNov6);

  engine::World bare(testing_support::QuietConfig());
  const auto& defaults = bare.Get<VL_InternetTime>().Settings();
  EXPECT_EQ(defaults.endpoint.rfind("https://", 0), 0u);
  EXPECT_FLOAT_EQ(defaults.timeoutSeconds, 5);
  EXPECT_TRUE(bare.Assets().Errors().empty());
}

TEST(InternetTimeSettings, ARunSettingOverridesTheAuthoredEndpoint) {
  engine::World world(testing_support::QuietConfig());  // endpoint: a closed local port
  VL_InternetTimeResult got{true, {}};
  bool done = false;
  world.Routines().Start(nullptr, engine::FromLambda([&]() -> engine::Routine {
    got = co_await world.Get<VL_InternetTime>().GetCurrentTimeAsync();
    done = true;
  }));
  ASSERT_TRUE(testing_support::StepUntil(world, [&] { return done; }));
  EXPECT_FALSE(got.success);
}

// An empty endpoint is the offline game: the query fails at once and nothing is sent.
TEST_F(InternetTimeTest, WithoutAnEndpointFailsAtOnce) {
  UseEndpoint("");
  VL_InternetTimeResult got{true, {}};
  bool done = false;
  host->StartRoutine(engine::FromLambda([&]() -> engine::Routine {
    got = co_await internetTime.GetCurrentTimeAsync();
    done = true;
  }));
  world.Step(1.0f / 60);
  EXPECT_TRUE(done);
  EXPECT_FALSE(got.success);
}

// A Date outside any time this game can be played in, or one that runs ahead of the running
// time within a run, is a failed request: it would refill energy at once or never parse back.
TEST_F(InternetTimeTest, AnImplausibleDateIsAFailedRequest) {
  std::string date;
  LocalHttpServer server([&](const std::string&) { return Reply{LocalHttpServer::Response(204, {"Date: " + date})}; });
  UseEndpoint(server.Url());
  const std::pair<const char*, bool> answers[] = {
      {"Sat, 01 Jan 0000 00:00:00 GMT", false},  // year zero
      {"Fri, 31 Dec 9999 23:00:00 -0200", false},  // pushed past 9999 by its offset
      {"Sun, 31 Dec 2023 23:59:59 GMT", false},  // before the game existed
      {"Thu, 24 Dec 2026 08:00:00 GMT", true},
      {"Thu, 24 Dec 2026 08:59:00 GMT", true},   // ahead of the running time, within the tolerance
      {"Fri, 24 Dec 2027 08:00:00 GMT", false},  // a year ahead of the last answer
      {"Thu, 24 Dec 2026 07:00:00 GMT", true},   // behind is no refill: the regenerator decides
  };
  for (auto& [text, accepted] : answers) {
    date = text;
    const VL_InternetTimeResult r = Ask();
    EXPECT_EQ(r.success, accepted) << text;
    if (!accepted) {
      EXPECT_EQ(r.time, Vorlund::VL_DateTime::MinValue()) << text;
    }
  }
  // Running time lets network time go on: two hours of play, two hours later.
  world.GetTime().maximumDeltaTime = 7200;
  world.Step(7200);
  date = "Thu, 24 Dec 2026 09:00:00 GMT";
  EXPECT_TRUE(Ask().success);
}

// Outside development builds the time comes from the shipped HTTPS address only; a run setting
// may still take the game offline, or ask the page's own server (the browser build).
TEST(InternetTimeEndpoint, ReleaseBuildsTakeOnlyTheShippedHttpsEndpoint) {
  struct Case {
    bool development;
    const char* authored;
    std::optional<std::string> override;
    const char* asked;
  } cases[] = {
      {true, "https://time.example/", std::string("http://127.0.0.1:9/"), "http://127.0.0.1:9/"},
      {false, "https://time.example/", std::string("http://127.0.0.1:9/"), "https://time.example/"},
      {false, "https://time.example/", std::string(""), ""},
      {false, "https://time.example/", std::string("/"), "/"},
      {false, "http://time.example/", std::nullopt, ""},
      {true, "http://time.example/", std::nullopt, "http://time.example/"},
  };
  for (const Case& c : cases) {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.developmentBuild = c.development;
    config.settings.erase("internetTime.endpoint");
    if (c.override) config.settings["internetTime.endpoint"] = *c.override;
    engine::World world(config);
    auto* settings = world.Assets().Create<services::VL_InternetTimeSettings>("s");
    settings->endpoint = c.authored;
    world.Get<VL_InternetTime>().SetSettings(settings);
    EXPECT_EQ(world.Get<VL_InternetTime>().Endpoint(), c.asked) << c.development << " " << c.authored;
  }
}

}  // namespace vl_internet_time_test
