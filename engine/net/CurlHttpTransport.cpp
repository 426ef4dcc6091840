// The desktop HTTP transport: libcurl's multi interface, driven by Poll without blocking. Every
// libcurl call of the program is in this file, so a browser build can put a fetch transport in its
// place. libcurl (and the thirty libraries it brings) is opened with the first transfer, so a run
// that never reaches the network starts without it.
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {
namespace {

// Stands in when a request gives a timeout that is zero, negative or not a number.
constexpr float kDefaultTimeoutSeconds = 5;
constexpr float kLongestTimeoutSeconds = 600;

// Returns a view into the same characters, so the result is valid only while the caller's buffer
// is. Blank input gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// The libcurl functions this file calls, looked up once in the library opened by name.
struct CurlLibrary {
  // Start tests this before it uses any of the pointers below, since they may be null when it is
  // set.
  std::string error;  // why it could not be opened; empty when it was
  CURLcode (*global_init)(long) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
};

CurlLibrary OpenCurl() {
  CurlLibrary curl;
  // RTLD_NOW resolves the library's own symbols here, so a broken installation fails at this call
  // and not in the middle of a transfer. The handle is never closed, because the function pointers
  // taken from it must stay valid.
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    curl.error = std::string("the HTTP library libcurl could not be opened (") + (why ? why : "not found") + ")";
    return curl;
  }
  bool found = true;
  // Takes the pointer's type from the field it fills, so each name must be paired with the field
  // of the same signature. Only the first missing name is kept as the error; later lookups still
  // run.
  auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    if (!function && found) {
      found = false;
      curl.error = std::string("the HTTP library libcurl has no ") + name;
    }
  };
  find(curl.global_init, "curl_global_init");
  find(curl.multi_init, "curl_multi_init");
  find(curl.multi_cleanup, "curl_multi_cleanup");
  find(curl.multi_add_handle, "curl_multi_add_handle");
  find(curl.multi_remove_handle, "curl_multi_remove_handle");
  find(curl.multi_perform, "curl_multi_perform");
  find(curl.multi_info_read, "curl_multi_info_read");
  find(curl.easy_init, "curl_easy_init");
  find(curl.easy_cleanup, "curl_easy_cleanup");
  find(curl.easy_setopt, "curl_easy_setopt");
  find(curl.easy_getinfo, "curl_easy_getinfo");
  find(curl.easy_strerror, "curl_easy_strerror");
  find(curl.slist_append, "curl_slist_append");
  find(curl.slist_free_all, "curl_slist_free_all");
  // Runs before any other libcurl call, and only with a full set of functions.
  if (found) curl.global_init(CURL_GLOBAL_DEFAULT);
  return curl;
}

// Opened once per process, on first use from any thread; the library stays loaded to the end.
const CurlLibrary& Curl() {
  // A function-local static is initialised once even when threads race to it. A failed opening is
  // kept too, so it is not tried again.
  static const CurlLibrary curl = OpenCurl();
  return curl;
}

// The state of one request, shared with libcurl as a raw pointer to the callbacks. It lives behind
// a unique_ptr so that its address holds while the map grows or rehashes.
struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  // libcurl keeps only the pointer to this list, so it is freed after the easy handle is gone.
  curl_slist* requestHeaders = nullptr;
  bool headersOnly = false;
  // Lets Poll tell a deliberate stop after the headers from a write error that came earlier.
  bool headersComplete = false;
  HttpResponse response;
  char errorText[CURL_ERROR_SIZE] = {};
};

// One call per header line, status lines and the blank line that ends a header block included.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The data is not null-terminated, so its length must come from size * count.
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);

  if (line.starts_with("HTTP/")) {
    // A new response begins (after an interim 1xx one): only the final one's headers count.
    t.response.headers.Clear();
    t.response.status = 0;
    // Reads the digits after the first space: "HTTP/1.1 404 Not Found" gives 404, and "HTTP/2 200"
    // gives 200. Without a space the status stays 0, and Poll asks libcurl for it.
    if (const auto space = line.find(' '); space != std::string_view::npos) {
      int status = 0;
      for (size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        status = status * 10 + (line[i] - '0');
      t.response.status = status;
    }
    return n;
  }
  if (line.empty()) {
    // The blank line after an interim response such as 100 does not complete the headers; the
    // final status line is still to come.
    if (t.response.status >= 100 && t.response.status < 200) return n;
    t.headersComplete = true;
    // Returning less than was given stops the transfer here, before any of the body.
    return t.headersOnly ? 0 : n;
  }
  if (line.front() == ' ' || line.front() == '\t') {
    // An old-style folded continuation of the previous header.
    t.response.headers.AppendToLast(Trim(line));
    return n;
  }
  const auto colon = line.find(':');
  // A line without a colon is skipped but reported as consumed, since any other count would abort
  // the transfer.
  if (colon == std::string_view::npos) return n;
  t.response.headers.Add(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  // Taking no bytes makes libcurl end the transfer with a write error.
  if (t.headersOnly) return 0;
  t.response.body.append(data, size * count);
  return size * count;
}

class CurlHttpTransport final : public HttpTransport {
 public:
  // Transfers still running are dropped without a call to finished. Easy handles are released
  // before the multi handle they are attached to.
  ~CurlHttpTransport() override {
    for (auto& [id, t] : transfers_) Release(*t);
    transfers_.clear();
    if (multi_) curl_->multi_cleanup(multi_);
  }

  // Never reports through a return value: a request that cannot start is queued by Fail and
  // reaches the caller in the next Poll, like any other result.
  void Start(uint64_t id, const HttpRequest& request) override {
    if (!curl_) {
      curl_ = &Curl();
      if (curl_->error.empty()) multi_ = curl_->multi_init();
    }
    if (!curl_->error.empty()) {
      Fail(id, curl_->error);
      return;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->headersOnly = request.options.headersOnly;
    t->easy = multi_ ? curl_->easy_init() : nullptr;
    if (!t->easy) {
      Fail(id, "the HTTP library could not start a transfer");
      return;
    }
    CURL* e = t->easy;
    float timeout = request.options.timeoutSeconds;
    // Written as a negation so that NaN, which fails every comparison, also gets the default.
    if (!(timeout > 0)) timeout = kDefaultTimeoutSeconds;
    // Rounded up because libcurl reads 0 as no limit: 0.0004 seconds becomes 1 ms, not 0. The cap
    // turns an infinite timeout into 600000 ms.
    const long timeoutMs = static_cast<long>(std::ceil(std::min(timeout, kLongestTimeoutSeconds) * 1000));

    curl_->easy_setopt(e, CURLOPT_URL, request.url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // A proxy cannot reach this machine's own servers.
    curl_->easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Hides a proxy's reply to CONNECT from OnHeaderLine. Its blank line would otherwise count as
    // the end of the headers and stop a headers-only request too early.
    curl_->easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "SwipeSquad");
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_->easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    curl_->easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Leads Poll from a finished easy handle back to its Transfer.
    curl_->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // HEAD needs NOBODY: changing only the method word would leave libcurl waiting for a body that
    // never comes. An empty method is sent as GET.
    if (request.method == "HEAD")
      curl_->easy_setopt(e, CURLOPT_NOBODY, 1L);
    else if (request.method != "GET" && !request.method.empty())
      curl_->easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    for (auto& [name, value] : request.options.headers)
      t->requestHeaders = curl_->slist_append(t->requestHeaders, (name + ": " + value).c_str());
    if (t->requestHeaders) curl_->easy_setopt(e, CURLOPT_HTTPHEADER, t->requestHeaders);

    if (curl_->multi_add_handle(multi_, e) != CURLM_OK) {
      Release(*t);
      Fail(id, "the HTTP library refused the transfer");
      return;
    }
    // From here the map owns the transfer, and Poll moves it forward.
    transfers_[id] = std::move(t);
  }

  // An id may be waiting as a failure or running as a transfer, so both are searched. An unknown
  // id does nothing.
  void Cancel(uint64_t id) override {
    std::erase_if(failed_, [id](const auto& f) { return f.first == id; });
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Release(*it->second);
    transfers_.erase(it);
  }

  void Poll(const Finished& finished) override {
    // Moved out first, so that a callback which calls Start and fails again adds to a fresh list
    // and not to the one being walked. That new failure waits for the next Poll.
    auto failed = std::move(failed_);
    failed_.clear();
    for (auto& [id, response] : failed) finished(id, std::move(response));
    if (transfers_.empty()) return;

    int running = 0;
    curl_->multi_perform(multi_, &running);
    // Results are copied out before any handle is released, because a message from multi_info_read
    // does not survive the removal of its handle.
    std::vector<std::pair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* msg = curl_->multi_info_read(multi_, &left))
      if (msg->msg == CURLMSG_DONE) done.emplace_back(msg->easy_handle, msg->data.result);

    for (auto [easy, code] : done) {
      Transfer* raw = nullptr;
      curl_->easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
      if (!raw) continue;
      auto it = transfers_.find(raw->id);
      if (it == transfers_.end()) continue;
      // Taken out of the map before the callback runs, so finished may start or cancel requests
      // without disturbing this entry.
      std::unique_ptr<Transfer> t = std::move(it->second);
      transfers_.erase(it);
      HttpResponse response = std::move(t->response);
      // A write error is the expected end here, caused by OnHeaderLine returning 0. A response
      // without a body may end with CURLE_OK instead.
      if (t->headersOnly && t->headersComplete && (code == CURLE_WRITE_ERROR || code == CURLE_OK)) {
        response.success = true;
        response.body.clear();
      } else if (code == CURLE_OK) {
        // Success means that a response arrived, whatever its status: a 404 is a success with
        // status 404.
        response.success = true;
        if (response.status == 0) {
          long status = 0;
          curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
          response.status = static_cast<int>(status);
        }
      } else {
        response.success = false;
        // Prefers the detailed text libcurl wrote for this transfer and falls back to the general
        // one for the code. It is copied before the Transfer goes away.
        response.error = t->errorText[0] ? t->errorText : curl_->easy_strerror(code);
      }
      Release(*t);
      finished(t->id, std::move(response));
    }
  }

  // Counts queued failures too, so a caller that polls while this is above zero still receives
  // them.
  size_t ActiveCount() const override { return transfers_.size() + failed_.size(); }

 private:
  void Fail(uint64_t id, std::string why) {
    HttpResponse r;
    r.error = std::move(why);
    failed_.emplace_back(id, std::move(r));
  }
  // Detaches the handle from the multi handle before destroying it, as libcurl requires, and frees
  // the header list last. The pointers are cleared, so a second call does nothing.
  void Release(Transfer& t) {
    if (t.easy) {
      if (multi_) curl_->multi_remove_handle(multi_, t.easy);
      curl_->easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.requestHeaders) curl_->slist_free_all(t.requestHeaders);
    t.requestHeaders = nullptr;
  }

  const CurlLibrary* curl_ = nullptr;  // from the first transfer on
  CURLM* multi_ = nullptr;
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<uint64_t, HttpResponse>> failed_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakePlatformHttpTransport() { return std::make_unique<CurlHttpTransport>(); }

}  // namespace engine
