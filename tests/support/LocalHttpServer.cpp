/*
 * The constructor listens before it starts the thread, so Host() is valid and clients can connect
 * once the object exists. The thread then takes one connection at a time: it reads the head,
 * records the path, asks the answer function, sends and closes. Its waits go through Ready, which
 * gives up soon after the stop flag is set. The path list is shared between the threads under a
 * mutex.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace borl::test {

namespace {

constexpr int kPollMilliseconds = 20;

// Polls in short slices because a poll without limit would not notice the flag. True can also mean
// an error or a hang-up; the socket call that follows then reports it.
bool Ready(int fd, short events, const std::atomic<bool>& stop) {
  pollfd p{fd, events, 0};
  while (!stop) {
    if (::poll(&p, 1, kPollMilliseconds) > 0) return true;
  }
  return false;
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::function<HttpAnswer(const std::string&)> answer) : answer_(std::move(answer)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0) {
    ::close(listener_);
    throw std::runtime_error("the test server could not listen");
  }
  // Port zero was bound, so the system chose a free one, which is read back here.
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  // The flag comes first, since join waits for Serve to see it.
  stop_ = true;
  thread_.join();
  ::close(listener_);
}

std::string LocalHttpServer::Host() const {
  return "127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> LocalHttpServer::Paths() {
  std::lock_guard lock(mutex_);
  return paths_;
}

void LocalHttpServer::Serve() {
  while (Ready(listener_, POLLIN, stop_)) {
    int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && Ready(client, POLLIN, stop_)) {
      ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    // "GET /path HTTP/1.1"
    size_t start = request.find(' ');
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so substr(4, 2) gives "/a". Without two
    // spaces the path is empty, but still recorded and answered.
    size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    {
      // Recorded before the reply goes out, so a client that has its answer finds its path in the
      // list.
      std::lock_guard lock(mutex_);
      paths_.push_back(path);
    }
    HttpAnswer answer = answer_(path);
    std::string reply = "HTTP/1.1 " + std::to_string(answer.status) +
                        " Status\r\nConnection: close\r\nContent-Length: " + std::to_string(answer.body.size()) +
                        "\r\n\r\n" + answer.body;
    for (size_t sent = 0; sent < reply.size() && Ready(client, POLLOUT, stop_);) {
      // May send only a part, hence the loop. MSG_NOSIGNAL turns a closed client into an error
      // instead of a SIGPIPE.
      ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    ::close(client);
  }
}

}  // namespace borl::test
