/*
 * Pairs request ids with callbacks while the transport carries out the transfers. Send records the
 * callback and starts the transfer, Get and Fetch wrap Send in an awaitable result, and Poll
 * collects what has finished and runs the callbacks still pending.
 */
#include "engine/net/HttpClient.h"

#include <vector>

namespace engine {

HttpClient::HttpClient(World& world) : System(world), transport_(MakePlatformHttpTransport()) {}

// Pending completions are dropped: what they would call may be gone with the world.
HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback done) {
  const RequestId id = nextId_++;
  pending_.emplace(id, std::move(done));
  transport_->Start(id, request);
  return id;
}

void HttpClient::Cancel(RequestId id) {
  // Only an id still pending reaches the transport, so cancelling twice or after completion does
  // nothing.
  if (pending_.erase(id) != 0) transport_->Cancel(id);
}

std::function<void()> HttpClient::CancelAction(RequestId id) {
  // The weak pointer expires with the client, so the captured this is not used after that.
  return [alive = std::weak_ptr<int>(alive_), this, id] {
    if (alive.lock()) Cancel(id);
  };
}

AsyncResult<HttpResponse> HttpClient::Get(std::string url, HttpOptions options) {
  HttpRequest request;
  request.url = std::move(url);
  request.options = std::move(options);
  return Fetch(std::move(request));
}

AsyncResult<HttpResponse> HttpClient::Fetch(HttpRequest request) {
  auto [result, resolver] = AsyncResult<HttpResponse>::Make();
  const RequestId id = Send(std::move(request), [resolver = resolver](const HttpResponse& r) { resolver.Resolve(r); });
  result.OnAbandon(CancelAction(id));
  return std::move(result);
}

void HttpClient::Poll() {
  if (pending_.empty()) return;
  std::vector<std::pair<RequestId, HttpResponse>> finished;
  transport_->Poll([&](uint64_t id, HttpResponse response) { finished.emplace_back(id, std::move(response)); });
  // Completions may send or cancel other requests; each is looked up again before it runs.
  for (auto& [id, response] : finished) {
    auto it = pending_.find(id);
    if (it == pending_.end()) continue;
    // The entry is removed before the callback runs: the callback may alter the map, and its own
    // request no longer counts as pending.
    Callback done = std::move(it->second);
    pending_.erase(it);
    if (done) done(response);
  }
}

}  // namespace engine
