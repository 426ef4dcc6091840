#pragma once
// What the HTTP client needs of a platform: start, cancel and poll transfers without blocking and
// without threads of its own. The desktop build implements it on libcurl's multi interface
// (CurlHttpTransport.cpp); a browser build implements it on fetch, whose callbacks queue results
// that Poll hands over.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/HttpTypes.h"

namespace engine {

class HttpTransport {
 public:
  using Finished = std::function<void(uint64_t id, HttpResponse response)>;

  virtual ~HttpTransport() = default;
  // Begins a transfer; its result comes from a later Poll, never from Start itself.
  virtual void Start(uint64_t id, const HttpRequest& request) = 0;
  // Drops a transfer; Poll will not report it.
  virtual void Cancel(uint64_t id) = 0;
  // Moves every transfer on as far as it goes without waiting and reports each finished one.
  virtual void Poll(const Finished& finished) = 0;
  virtual size_t ActiveCount() const = 0;
};

// The platform's transport (libcurl on the desktop).
std::unique_ptr<HttpTransport> MakePlatformHttpTransport();

}  // namespace engine
