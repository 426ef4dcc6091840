#pragma once
// The world's HTTP client. Requests run while frames run, without threads: the client moves them
// on at the start of every frame and calls each completion on the main thread from there.
//
//   http.Send({"GET", url, {.headersOnly = true}}, [](const HttpResponse& r) { ... });
//
//   Routine Fetch() {
//     HttpResponse r = co_await world.Get<HttpClient>().Get(url, {.timeoutSeconds = 3});
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/System.h"
#include "engine/net/HttpTransport.h"
#include "engine/net/HttpTypes.h"
#include "engine/routines/AsyncResult.h"

namespace engine {

class HttpClient : public System {
 public:
  using RequestId = uint64_t;  // 0 is no request
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(World& world);
  ~HttpClient() override;

  // Starts a request. `done` is called exactly once, from a later frame, unless the request is
  // cancelled first or the world ends first.
  RequestId Send(HttpRequest request, Callback done);
  void Cancel(RequestId id);
  // Cancels the request if it is still pending and the client still exists; safe to keep longer
  // than the client.
  std::function<void()> CancelAction(RequestId id);
  bool IsPending(RequestId id) const { return pending_.count(id) != 0; }
  size_t PendingCount() const { return pending_.size(); }

  // For routines: `co_await` gives the response. Destroying the result before the answer (a
  // stopped routine) cancels the request.
  AsyncResult<HttpResponse> Get(std::string url, HttpOptions options = {});
  AsyncResult<HttpResponse> Fetch(HttpRequest request);

  // Moves the transfers on and runs the completions of the finished ones. Called every frame.
  void Poll();
  void BeginFrame() override { Poll(); }

 private:
  std::unique_ptr<HttpTransport> transport_;
  std::unordered_map<RequestId, Callback> pending_;
  RequestId nextId_ = 1;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // watched by CancelAction
};

}  // namespace engine
