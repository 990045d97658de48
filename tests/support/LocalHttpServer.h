// A one-thread HTTP server on 127.0.0.1 for tests of downloads: it answers each GET with the status and body
// that `answer` gives for the requested path, and remembers the paths asked for. It stops with the object.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace borl::test {

struct HttpAnswer {
  int status = 200;
  std::string body;
};

class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::function<HttpAnswer(const std::string& path)> answer);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  /// "127.0.0.1:PORT", an address without a scheme.
  std::string Host() const;
  std::vector<std::string> Paths();

 private:
  void Serve();

  std::function<HttpAnswer(const std::string&)> answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> paths_;
  std::thread thread_;
};

}  // namespace borl::test
