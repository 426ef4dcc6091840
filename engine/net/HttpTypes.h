#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// How one request is carried out.
struct HttpOptions {
  // Complete as soon as the response headers are in; the body is never read.
  bool headersOnly = false;
  // Seconds for the whole transfer, connection included. A request never waits longer: a server
  // that does not answer cannot hold the routines that wait for it. Values that are not positive
  // mean the default.
  float timeoutSeconds = 5;
  std::vector<std::pair<std::string, std::string>> headers;  // extra request headers
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;  // http:// or https:// only
  HttpOptions options;
};

// Response headers in the order received; names are compared without regard to case.
class HttpHeaders {
 public:
  void Add(std::string name, std::string value) { entries_.emplace_back(std::move(name), std::move(value)); }
  void Clear() { entries_.clear(); }
  // Continues the last header's value (an old-style folded header line).
  void AppendToLast(std::string_view more) {
    if (!entries_.empty()) (entries_.back().second += ' ') += more;
  }
  // The value of the first header of that name, or null.
  const std::string* Find(std::string_view name) const {
    for (auto& [n, v] : entries_)
      if (SameName(n, name)) return &v;
    return nullptr;
  }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  size_t Count() const { return entries_.size(); }
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

  static bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char x = a[i], y = b[i];
      if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
      if (x != y) return false;
    }
    return true;
  }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

struct HttpResponse {
  // A response arrived (whatever its status). False for no connection, name resolution, TLS,
  // time-out, a bad URL or a cancelled client; `error` then says why.
  bool success = false;
  int status = 0;  // the final response's status code; 0 without a response
  HttpHeaders headers;
  std::string body;  // empty for headers-only requests
  std::string error;
};

}  // namespace engine
