/*
 * Drives the HTTP client against a small server on the loopback interface, each test choosing the
 * raw answer text. The server accepts and answers on its own thread, while the test thread runs
 * frames until the request reports that it is done. The tests cover a plain body, failures given
 * back as status and error text, schemes and redirects that must lead nowhere, and a port with
 * nobody listening. Real-time limits keep a lost answer from hanging the run.
 */
#include "engine/system/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::HttpLimits;

// The longest a waiting server thread sleeps before it looks at the stop flag again, and so
// roughly the delay a destructor pays.
constexpr int kPollMilliseconds = 20;

// A one-thread HTTP server on 127.0.0.1 that answers each connection with the text `reply` gives for the
// request, or holds the connection without a word when it gives nothing. It stops with the object.
class TestServer {
 public:
  // The address leaves the port at 0, so the system picks a free one and getsockname reads it
  // back. Listening begins before the thread starts, so a client may connect as soon as the
  // constructor returns.
  explicit TestServer(std::function<std::string(const std::string&)> reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the thread uses the listening socket until it has seen the flag and been
  // joined, so the socket is closed last.
  ~TestServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Port() const { return port_; }
  int Requests() const { return requests_; }
  // The server thread writes this text, hence the lock and the returned copy.
  std::string LastRequest() {
    std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  // False means the server is stopping. A hang-up or socket error also makes poll return above
  // zero, so callers learn of those from the recv or send that follows.
  bool Wait(int fd, short events) {
    pollfd p{fd, events, 0};
    while (!stop_) {
      if (::poll(&p, 1, kPollMilliseconds) > 0) return true;
    }
    return false;
  }
  void Serve() {
    while (Wait(listener_, POLLIN)) {
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[4096];
      // A request may arrive in pieces; they are gathered until the blank line that ends an HTTP
      // head. A GET carries no body, so nothing after it is awaited.
      while (request.find("\r\n\r\n") == std::string::npos && Wait(client, POLLIN)) {
        ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      // Counted and stored before the answer is sent, so a test that holds its result already sees
      // this request.
      ++requests_;
      {
        std::lock_guard lock(mutex_);
        last_ = request;
      }
      std::string answer = reply_(request);
      // Holds a silent connection open until the client hangs up, where recv gives 0, or the
      // server stops.
      if (answer.empty()) {
        while (Wait(client, POLLIN) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
      }
      // send may take just part of the text, so the loop goes on from what was sent. MSG_NOSIGNAL
      // turns a client that hung up early, as one may at its size limit, into an error return
      // instead of a SIGPIPE that would end the test process.
      for (size_t sent = 0; sent < answer.size() && Wait(client, POLLOUT);) {
        ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::close(client);
    }
  }

  std::function<std::string(const std::string&)> reply_;
  int listener_ = -1;
  int port_ = 0;
  // Set by the test thread and read by the server thread.
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::string last_;
  std::thread thread_;
};

// Without the length, the body ends where the server closes the connection, so a client cannot
// know its size beforehand.
std::string Answer(int status, const std::string& body, bool withLength = true) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " Status\r\nConnection: close\r\n";
  if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return head + "\r\n" + body;
}

class Http : public EngineTest {
 protected:
  // Runs frames until the request is done, for at most a bounded stretch of real time.
  engine::HttpResult Finish(const std::shared_ptr<const engine::HttpRequest>& request) {
    // A request advances while frames run, so the loop steps them; the short sleep leaves the
    // network time between frames.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->IsDone() && std::chrono::steady_clock::now() < give_up) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(request->IsDone()) << request->Url();
    return request->Result();
  }
  engine::HttpClient& client() { return runtime().Service<engine::HttpClient>(); }
};

TEST_F(Http, GetsABodyOverTheFrames) {
  TestServer server([](const std::string&) { return Answer(200, "{\"version\": 1}"); });
  // An address without a scheme, as the configuration's is written.
  auto request = client().Get("127.0.0.1:" + std::to_string(server.Port()) + "/borl/Config_4.json");
  // Even on loopback a result is not there when Get() returns; it comes with the frames.
  EXPECT_FALSE(request->IsDone());
  auto result = Finish(request);
  EXPECT_TRUE(result.Succeeded()) << result.error;
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "{\"version\": 1}");
  EXPECT_EQ(server.LastRequest().rfind("GET /borl/Config_4.json HTTP/1.1\r\n", 0), 0u) << server.LastRequest();
  EXPECT_EQ(client().PendingCount(), 0u);
}

TEST_F(Http, FailuresComeBackAsErrorText) {
  // Ten times the 1000-byte limit used below. One case announces the size in its head and one does
  // not, so the second can be caught only by counting what arrives. Both keep status 200, since
  // the head had come.
  const std::string big(10000, 'b');
  struct Case {
    std::string answer;
    std::string path;
    HttpLimits limits;
    // Stays 0 when no answer came at all, as in the silent case.
    int status;
    std::string error;
  };
  const Case cases[] = {
      {Answer(404, "missing"), "/none", {}, 404, "HTTP 404"},
      {Answer(200, big), "/announced", {30, 1000}, 200, "the answer is larger than 1000 bytes"},
      {Answer(200, big, false), "/unannounced", {30, 1000}, 200, "the answer is larger than 1000 bytes"},
      {"", "/silent", {0.3f, 1000}, 0, "no whole answer within 0.3 s"},
  };
  for (const Case& c : cases) {
    // A new server for each case; it refers to `c`, which outlives it within the loop body.
    TestServer server([&](const std::string&) { return c.answer; });
    auto result = Finish(client().Get(server.Url(c.path), c.limits));
    EXPECT_EQ(result.status, c.status) << c.path;
    EXPECT_EQ(result.error, c.error) << c.path;
    EXPECT_FALSE(result.Succeeded());
  }
}

TEST_F(Http, SpeaksOnlyHttp) {
  // This server would answer any request, so a count of zero shows that the ftp address never led
  // to one.
  TestServer server([](const std::string&) { return Answer(301, "", true); });
  for (std::string url :
       {std::string("ftp://127.0.0.1:") + std::to_string(server.Port()) + "/", std::string("file:///etc/hostname")}) {
    auto result = Finish(client().Get(url));
    EXPECT_FALSE(result.Succeeded()) << url;
    EXPECT_TRUE(result.body.empty()) << url;
  }
  EXPECT_EQ(server.Requests(), 0);

  // Nor does a redirect lead anywhere else.
  TestServer redirecting([](const std::string&) {
    // The target is a local file, so an empty body shows that the redirect did not read it.
    return std::string("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
  });
  auto result = Finish(client().Get(redirecting.Url("/")));
  EXPECT_FALSE(result.Succeeded());
  EXPECT_TRUE(result.body.empty());
}

TEST_F(Http, ANoAnswerAddressFails) {
  // A short-lived server supplies a port number that was just free; leaving the scope closes its
  // socket, so the connection finds no listener.
  int port;
  {
    TestServer closed([](const std::string&) { return std::string(); });
    port = closed.Port();
  }
  auto result = Finish(client().Get("http://127.0.0.1:" + std::to_string(port) + "/"));
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(result.status, 0);
}

}  // namespace
