// HTTP GET requests that the frame polls: Get() starts one and returns its handle at once, the client moves
// every transfer forward at the start of each frame without blocking, and the handle reads as done once the
// answer is complete or has failed. A routine waits with co_await Until([&] { return request->IsDone(); }).
// Every request has a time limit and a size limit; only http and https are spoken, also across redirects.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"

namespace engine {

struct HttpLimits {
  static constexpr float kDefaultSeconds = 30;
  static constexpr size_t kDefaultBytes = 8 * 1024 * 1024;
  /// Real seconds from the start to the last byte, connecting included.
  float seconds = kDefaultSeconds;
  /// The largest body accepted; a longer answer fails.
  size_t bytes = kDefaultBytes;
};

struct HttpResult {
  /// The answer's status code; 0 when no answer came.
  int status = 0;
  std::string body;
  /// Empty exactly when a whole answer with a status below 400 arrived.
  std::string error;
  bool Succeeded() const { return error.empty(); }
};

class HttpRequest {
 public:
  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_; }
  /// Meaningful once IsDone().
  const HttpResult& Result() const { return result_; }

 private:
  friend class HttpClient;
  std::string url_;
  HttpLimits limits_;
  bool done_ = false;
  bool tooLarge_ = false;
  HttpResult result_;
};

class HttpClient : public Module {
 public:
  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url`; an address without a scheme is taken as http. A request whose transfer cannot even
  /// be set up comes back already done, with the error.
  std::shared_ptr<const HttpRequest> Get(std::string url, HttpLimits limits = {});
  size_t PendingCount() const;

  /// Moves the transfers forward; the runtime calls it at the start of each frame.
  void Poll();
  void OnFrameBegin() override { Poll(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
