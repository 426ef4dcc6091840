// The browser's HTTP transport: the page's fetch, through engine/net/FetchHttpTransport.js. The
// script calls back into this file when a transfer ends; the results wait in a queue that Poll
// hands over, so completions still arrive at the start of a frame as on the desktop.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpTransport.h"

extern "C" {
// engine/net/FetchHttpTransport.js
void squad_fetch_start(void* transport, double id, const char* method, const char* url, const char* headers,
                       int headersOnly, double timeoutMs);
void squad_fetch_abort(double id);
}

namespace engine {
namespace {

constexpr float kDefaultTimeoutSeconds = 5;
constexpr float kLongestTimeoutSeconds = 600;

class FetchHttpTransport final : public HttpTransport {
 public:
  ~FetchHttpTransport() override {
    for (uint64_t id : active_) squad_fetch_abort(static_cast<double>(id));
  }

  void Start(uint64_t id, const HttpRequest& request) override {
    float timeout = request.options.timeoutSeconds;
    if (!(timeout > 0)) timeout = kDefaultTimeoutSeconds;
    timeout = std::min(timeout, kLongestTimeoutSeconds);
    // Request headers as "name: value" lines; the script splits them again.
    std::string headers;
    for (auto& [name, value] : request.options.headers) headers += name + ": " + value + "\n";
    active_.push_back(id);
    squad_fetch_start(this, static_cast<double>(id), request.method.c_str(), request.url.c_str(), headers.c_str(),
                      request.options.headersOnly ? 1 : 0, timeout * 1000.0);
  }

  void Cancel(uint64_t id) override {
    if (!Forget(id)) return;
    squad_fetch_abort(static_cast<double>(id));
    finished_.erase(id);
  }

  void Poll(const Finished& finished) override {
    // In start order, so that completions come as they would from one connection at a time.
    std::vector<std::pair<uint64_t, HttpResponse>> ready;
    for (uint64_t id : active_)
      if (auto it = finished_.find(id); it != finished_.end()) ready.emplace_back(id, std::move(it->second));
    for (auto& [id, response] : ready) {
      finished_.erase(id);
      Forget(id);
    }
    for (auto& [id, response] : ready) finished(id, std::move(response));
  }

  size_t ActiveCount() const override { return active_.size(); }

  // From the script: one transfer ended.
  void Complete(uint64_t id, int status, const char* headers, const char* body, const char* error) {
    if (std::find(active_.begin(), active_.end(), id) == active_.end()) return;
    HttpResponse response;
    response.success = error == nullptr || *error == '\0';
    response.status = response.success ? status : 0;
    if (!response.success) response.error = error;
    std::string_view rest = headers ? headers : "";
    while (!rest.empty()) {
      const size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        response.headers.Add(std::string(line.substr(0, colon)), std::string(value));
      }
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    if (body) response.body = body;
    finished_[id] = std::move(response);
  }

 private:
  bool Forget(uint64_t id) {
    auto it = std::find(active_.begin(), active_.end(), id);
    if (it == active_.end()) return false;
    active_.erase(it);
    return true;
  }

  std::vector<uint64_t> active_;
  std::unordered_map<uint64_t, HttpResponse> finished_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakePlatformHttpTransport() { return std::make_unique<FetchHttpTransport>(); }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void squad_fetch_complete(void* transport, double id, int status,
                                                          const char* headers, const char* body, const char* error) {
  static_cast<engine::FetchHttpTransport*>(transport)->Complete(static_cast<uint64_t>(id), status, headers, body,
                                                                 error);
}
