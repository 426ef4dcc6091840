#pragma once
// A small HTTP server on 127.0.0.1 with an ephemeral port, run by a test on a background thread.
// Each connection gets one reply from the handler. It serves a bounded number of connections for
// a bounded time and stops by itself; the destructor stops it at once.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"

namespace testing_support {

class LocalHttpServer {
 public:
  struct Reply {
    std::optional<std::string> send;  // bytes to write; none: never answer
    bool keepOpen = false;            // leave the connection open after writing (or instead of it)
  };
  using Handler = std::function<Reply(const std::string& request)>;

  // A complete response with the given status and header lines ("Date: ...").
  static std::string Response(int status, const std::vector<std::string>& headers, const std::string& body = "") {
    std::string r = "HTTP/1.1 " + std::to_string(status) + " Status\r\n";
    for (auto& h : headers) r += h + "\r\n";
    r += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return r;
  }

  explicit LocalHttpServer(Handler handler, std::chrono::seconds lifetime = std::chrono::seconds(20),
                           int maxConnections = 32)
      : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this, lifetime, maxConnections] { Serve(lifetime, maxConnections); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool Running() const { return port_ != 0; }
  uint16_t Port() const { return port_; }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Connections() const { return connections_; }
  std::string LastRequest() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastRequest_;
  }

 private:
  void Serve(std::chrono::seconds lifetime, int maxConnections) {
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    std::vector<int> held;
    while (!stop_ && std::chrono::steady_clock::now() < deadline && connections_ < maxConnections) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      ++connections_;
      const std::string request = ReadRequest(fd);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        lastRequest_ = request;
      }
      const Reply reply = handler_(request);
      if (reply.send) WriteAll(fd, *reply.send);
      if (reply.keepOpen || !reply.send)
        held.push_back(fd);
      else
        ::close(fd);
    }
    // Held connections stay open until the test is done with the server.
    while (!stop_ && !held.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int fd : held) ::close(fd);
  }

  std::string ReadRequest(int fd) {
    std::string text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!stop_ && text.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
    return text;
  }

  static void WriteAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  Handler handler_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::string lastRequest_;
  std::thread thread_;
};

// A port on 127.0.0.1 that refuses connections: bound, never listening, for as long as it lives.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port_ = ntohs(addr.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// Steps the world until the condition holds, letting real time pass between frames, for work
// that waits on sockets. Bounded by maxFrames.
inline bool StepUntil(engine::World& world, const std::function<bool()>& condition, int maxFrames = 2000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    world.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

}  // namespace testing_support
