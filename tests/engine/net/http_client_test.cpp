/*
 * Drives the HTTP client against local servers to check how requests complete, fail, time out and
 * get cancelled. Send only starts a request; its callback arrives later, on the main thread, while
 * the world is stepped, so a test must keep stepping until a flag is set. SendAndWait wraps that
 * loop for tests that need just the response. The client belongs to the world, and the last test
 * ends a world while requests are still open.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/TestWorld.h"

namespace http_client_test {

using engine::HttpClient;
using engine::HttpOptions;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LocalHttpServer;
using Reply = LocalHttpServer::Reply;

// Has no behaviour of its own; it gives a routine a component to run on.
struct Host : engine::Component {};

// The handler holds its own copy of the response, since it is called after this function has
// returned.
LocalHttpServer::Handler Answer(std::string response) {
  return [response](const std::string&) { return Reply{response, false}; };
}
// Sends no bytes and leaves the client waiting, so a request to it ends only by time-out, by
// cancelling or with its world.
LocalHttpServer::Handler Silent() {
  return [](const std::string&) { return Reply{std::nullopt, true}; };
}

class HttpClientTest : public ::testing::Test {
 protected:
  engine::World world{testing_support::QuietConfig()};
  // Must stay declared after the world, as members are built in the order of their declaration.
  HttpClient& http = world.Get<HttpClient>();

  HttpResponse SendAndWait(HttpRequest request) {
    HttpResponse out;
    bool done = false;
    http.Send(std::move(request), [&](const HttpResponse& r) {
      out = r;
      done = true;
    });
    // EXPECT and not ASSERT, which needs a function that returns void. If the wait gives up, the
    // failure is recorded and a default response is returned.
    EXPECT_TRUE(testing_support::StepUntil(world, [&] { return done; }));
    return out;
  }
};

TEST_F(HttpClientTest, CompletesOnTheMainThreadDuringAFrameWithStatusHeadersAndBody) {
  LocalHttpServer server(Answer(LocalHttpServer::Response(404, {"X-Thing: some value", "Date: today"}, "hello")));
  ASSERT_TRUE(server.Running());
  HttpRequest request;
  request.url = server.Url("/where?x=1");
  request.options.headers = {{"X-Asked-By", "test"}};
  bool done = false;
  int64_t frameOfCompletion = -1;
  HttpResponse response;
  const auto mainThread = std::this_thread::get_id();
  http.Send(request, [&](const HttpResponse& r) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    frameOfCompletion = world.GetTime().frameCount;
    response = r;
    done = true;
  });
  EXPECT_FALSE(done);  // never from Send itself
  EXPECT_EQ(http.PendingCount(), 1u);
  ASSERT_TRUE(testing_support::StepUntil(world, [&] { return done; }));
  EXPECT_GT(frameOfCompletion, 0);
  EXPECT_EQ(http.PendingCount(), 0u);

  // Success means that an answer arrived, not that its status is a good one: a 404 still counts.
  EXPECT_TRUE(response.success);
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "hello");
  // Header names are matched without regard to case, and the value comes without the space after
  // the colon.
  for (const char* name : {"X-Thing", "x-thing", "X-THING"}) {
    ASSERT_NE(response.headers.Find(name), nullptr) << name;
    EXPECT_EQ(*response.headers.Find(name), "some value");
  }
  EXPECT_FALSE(response.headers.Has("X-Missing"));
  const std::string asked = server.LastRequest();
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(asked.rfind("GET /where?x=1 HTTP/1.1\r\n", 0), 0u) << asked;
  EXPECT_NE(asked.find("X-Asked-By: test\r\n"), std::string::npos) << asked;
}

TEST_F(HttpClientTest, HeadersOnlyCompletesWithoutWaitingForTheBody) {
  // Promises a long body, sends a little of it and then stalls.
  const std::string stalled =
      "HTTP/1.1 200 OK\r\nDate: Sun, 06 Nov 1994 08:49:37 GMT\r\nContent-Length: 100000\r\n\r\npartial";
  LocalHttpServer server([&](const std::string&) { return Reply{stalled, true}; });
  HttpRequest request;
  request.url = server.Url();
  request.options.headersOnly = true;
  request.options.timeoutSeconds = 3;
  // The body is never finished, so this succeeds only if the client stops at the headers; the 3 s
  // merely bound the wait if it does not.
  const HttpResponse headersOnly = SendAndWait(request);
  EXPECT_TRUE(headersOnly.success) << headersOnly.error;
  EXPECT_EQ(headersOnly.status, 200);
  EXPECT_TRUE(headersOnly.body.empty());
  ASSERT_NE(headersOnly.headers.Find("date"), nullptr);

  request.options.headersOnly = false;
  request.options.timeoutSeconds = 0.3f;
  // With the body wanted, the same answer runs into the 0.3 s time-out, and the headers that did
  // arrive do not make it a success.
  const HttpResponse whole = SendAndWait(request);
  EXPECT_FALSE(whole.success);
  EXPECT_FALSE(whole.error.empty());
}

TEST_F(HttpClientTest, FailuresCompleteWithoutASuccess) {
  LocalHttpServer silent(Silent());
  testing_support::RefusingPort refusing;
  struct Case {
    const char* what;
    std::string url;
  };
  const std::vector<Case> cases = {
      {"refused port", refusing.Url()},
      {"no answer before the time-out", silent.Url()},
      {"not http", "ftp://127.0.0.1/file"},
      {"no address", ""},
  };
  for (const Case& c : cases) {
    HttpRequest request;
    request.url = c.url;
    request.options.timeoutSeconds = 0.3f;
    // Unusable addresses are reported through the callback like network failures, so callers
    // handle errors in one place. The status stays 0 because no reply was read.
    const HttpResponse r = SendAndWait(request);
    EXPECT_FALSE(r.success) << c.what;
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
}

TEST_F(HttpClientTest, ACancelledRequestNeverCompletes) {
  LocalHttpServer silent(Silent());
  HttpRequest request;
  request.url = silent.Url();
  request.options.timeoutSeconds = 0.2f;
  int calls = 0;
  const auto id = http.Send(request, [&](const HttpResponse&) { ++calls; });
  world.Step(1.0f / 60);
  http.Cancel(id);
  // Gone at once, without waiting for another step.
  EXPECT_FALSE(http.IsPending(id));
  // Past the time-out: the transfer is gone, not merely unanswered.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  world.RunFrames(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(HttpClientTest, ARoutineAwaitsTheResponseAndStoppingItCancelsTheRequest) {
  LocalHttpServer server(Answer(LocalHttpServer::Response(200, {"X-Id: 7"})));
  LocalHttpServer silent(Silent());
  auto* object = world.CreateObject("host");
  auto* host = object->AddComponent<Host>();

  HttpResponse got;
  bool resumed = false;
  // The captures live in fetch itself and not in the coroutine, so fetch must outlive the routines
  // it starts. The address is taken by value, which gives each routine its own copy.
  auto fetch = [&](std::string url) -> engine::Routine {
    got = co_await http.Get(url, HttpOptions{.timeoutSeconds = 3});
    resumed = true;
  };
  host->StartRoutine(fetch(server.Url()));
  ASSERT_TRUE(testing_support::StepUntil(world, [&] { return resumed; }));
  EXPECT_TRUE(got.success);
  ASSERT_NE(got.headers.Find("x-id"), nullptr);
  EXPECT_EQ(*got.headers.Find("x-id"), "7");

  resumed = false;
  host->StartRoutine(fetch(silent.Url()));
  world.RunFrames(2);
  EXPECT_EQ(http.PendingCount(), 1u);
  object->SetActive(false);  // stops the routine midway
  // Checked without a step in between, so the request must be cancelled within SetActive itself.
  EXPECT_EQ(http.PendingCount(), 0u);
  world.RunFrames(2);
  EXPECT_FALSE(resumed);
}

TEST(HttpClientLifetime, AWorldEndsCleanlyWithRequestsInFlight) {
  LocalHttpServer silent(Silent());
  // Declared outside the block because it is read after the world has gone.
  int calls = 0;
  {
    engine::World world(testing_support::QuietConfig());
    auto& http = world.Get<HttpClient>();
    HttpRequest request;
    request.url = silent.Url();
    // This request waits with a callback and the next with a routine, so the ending world has to
    // drop both kinds.
    http.Send(request, [&](const HttpResponse&) { ++calls; });
    // A routine with no host lives until the scheduler goes, after the client.
    world.Routines().Start(nullptr, engine::FromLambda([&http, url = silent.Url()]() -> engine::Routine {
      (void)co_await http.Get(url);
    }));
    world.RunFrames(3);
  }
  // Neither the frames nor the shutdown may run the callback: a request cut off by the end of its
  // world is dropped in silence.
  EXPECT_EQ(calls, 0);
}

}  // namespace http_client_test
