// The LAN panel over real sockets, each game in a process of its own: one hosts and seats its own client, two
// others connect, are welcomed and bind their UDP sockets, hear each other's chat through the host, and hear of
// one leaving. The test itself plays a bare client whose frames reach the host split and joined, and fills the
// host so that one more game is refused.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/lan/FrameStream.h"
#include "net/protocol/Packet.h"
#include "net/protocol/PacketIds.h"
#include "net/server/Server.h"
#include "support/ChildProcess.h"
#include "support/EngineTest.h"
#include "support/PlaySeed.h"

namespace borl {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::PlaySeed;

constexpr auto kHung = 2min;
// Seconds of game time, as the peers count them.
constexpr const char* kSoon = "20";
// A game that is refused hears nothing in this long.
constexpr const char* kRefusedWait = "5";

class Peer {
 public:
  explicit Peer(const std::filesystem::path& log)
      : log_(log), process_("borl-lan-peer", {}, {PlaySeed::NextGameEnvironment()}, log) {}

  std::string Ask(const std::string& command) {
    process_.WriteLine(command);
    std::optional<std::string> line = process_.ReadLine(kHung);
    return line ? *line : "fail no answer to \"" + command + "\"";
  }
  std::optional<int> Quit() {
    process_.WriteLine("quit");
    return process_.Wait(1min);
  }
  std::string LogTail() const {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string tail;
    for (size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
    return tail;
  }

 private:
  std::filesystem::path log_;
  ChildProcess process_;
};

/// A port free for both TCP and UDP just now.
int FreePort() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    int tcp = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    bind(tcp, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(tcp, reinterpret_cast<sockaddr*>(&address), &size);
    int udp = socket(AF_INET, SOCK_DGRAM, 0);
    bool free = bind(udp, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    int port = ntohs(address.sin_port);
    close(tcp);
    close(udp);
    if (free) return port;
  }
  throw std::runtime_error("no free port");
}

/// A bare LAN client on a TCP connection, written and read byte by byte as the test pleases.
class RawClient {
 public:
  RawClient(const std::string& host, int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("connect");
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, 1 /* TCP_NODELAY */, &one, sizeof one);
  }
  ~RawClient() { close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  void Write(const Packet::Bytes& bytes, size_t from, size_t to) {
    ::send(fd_, bytes.data() + from, to - from, MSG_NOSIGNAL);
  }
  /// The next whole frame, or nothing when none came in `wait` or the host closed the connection.
  std::optional<Packet::Bytes> NextFrame(std::chrono::milliseconds wait) {
    auto end = std::chrono::steady_clock::now() + wait;
    while (frames_.empty() && !closed_) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      uint8_t buffer[4096];
      ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closed_ = true;
        break;
      }
      for (auto& frame : stream_.Append({buffer, static_cast<size_t>(n)})) frames_.push_back(std::move(frame));
    }
    if (frames_.empty()) return std::nullopt;
    Packet::Bytes frame = std::move(frames_.front());
    frames_.erase(frames_.begin());
    return frame;
  }
  bool Closed() const { return closed_; }

 private:
  int fd_ = -1;
  FrameStream stream_;
  std::vector<Packet::Bytes> frames_;
  bool closed_ = false;
};

Packet::Bytes Framed(Packet packet) {
  packet.WriteLength();
  return packet.ToArray();
}

/// The slot that a welcome frame (host packet 1) gives; 0 for any other frame.
int32_t WelcomedSlot(const Packet::Bytes& frame) {
  Packet packet(frame);
  if (packet.ReadInt() != static_cast<int32_t>(ServerPackets::welcome)) return 0;
  packet.ReadString();
  packet.ReadFloat();
  return packet.ReadInt();
}

TEST(Playthrough, Lan) {
  test::TempDir logs;
  const std::string port = std::to_string(FreePort());
  auto peer = [&](const char* name) { return std::make_unique<Peer>(logs.path() / (std::string(name) + ".log")); };
  auto host = peer("host");
  auto b = peer("b");
  auto c = peer("c");

  // The host seats its own client first, over this machine's own address.
  std::string hostAnswer = host->Ask("host " + port);
  ASSERT_TRUE(hostAnswer.starts_with("ok ")) << hostAnswer << "\n" << host->LogTail();
  const std::string address = hostAnswer.substr(3);
  ASSERT_EQ(host->Ask(std::string("welcomed ") + kSoon), "ok 1") << host->LogTail();

  for (auto* client : {b.get(), c.get()}) {
    ASSERT_EQ(client->Ask("connect " + address + " " + port), "ok") << client->LogTail();
  }
  EXPECT_EQ(b->Ask(std::string("welcomed ") + kSoon), "ok 2") << b->LogTail();
  EXPECT_EQ(c->Ask(std::string("welcomed ") + kSoon), "ok 3") << c->LogTail();
  // Welcomed: the start menu has gone, and the status line names the slot.
  EXPECT_EQ(b->Ask("panel"), "ok 0");
  EXPECT_NE(c->Ask("status").find("我是玩家 3"), std::string::npos);
  // Each client's first datagram binds its UDP address to its slot.
  EXPECT_EQ(host->Ask(std::string("bound 3 ") + kSoon), "ok 1 2 3") << host->LogTail();

  // A chat line goes to the host over UDP and out to every other peer over UDP.
  EXPECT_EQ(b->Ask("say 你好"), "ok");
  EXPECT_EQ(host->Ask(std::string("heard ") + kSoon + " 你好"), "ok 2") << host->LogTail();
  EXPECT_EQ(c->Ask(std::string("heard ") + kSoon + " 你好"), "ok 2") << c->LogTail();

  // A bare client whose frames arrive split (even inside the length prefix) and joined.
  RawClient raw(address, std::stoi(port));
  auto welcome = raw.NextFrame(20s);
  ASSERT_TRUE(welcome.has_value());
  const int32_t rawSlot = WelcomedSlot(*welcome);
  EXPECT_EQ(rawSlot, 4);
  Packet::Bytes reply =
      Framed(Packet::Of(ClientPackets::welcomeReceived, rawSlot, std::string("raw"), 0.0f, 0.0f, 1.0f));
  Packet::Bytes first = Framed(Packet::Of(ClientPackets::sendChatMessage, std::string("split")));
  Packet::Bytes second = Framed(Packet::Of(ClientPackets::sendChatMessage, std::string("joined")));
  auto pause = [] { std::this_thread::sleep_for(100ms); };
  raw.Write(reply, 0, 1);
  pause();
  raw.Write(reply, 1, 6);
  pause();
  raw.Write(reply, 6, reply.size());
  pause();
  Packet::Bytes both = first;
  both.insert(both.end(), second.begin(), second.end());
  raw.Write(both, 0, 2);  // two frames in one stream, cut inside the first prefix
  pause();
  raw.Write(both, 2, both.size());
  const std::string fromRaw = "ok " + std::to_string(rawSlot);
  EXPECT_EQ(b->Ask(std::string("heard ") + kSoon + " split"), fromRaw) << b->LogTail();
  EXPECT_EQ(b->Ask(std::string("heard ") + kSoon + " joined"), fromRaw) << b->LogTail();
  EXPECT_EQ(c->Ask(std::string("heard ") + kSoon + " joined"), fromRaw) << c->LogTail();

  // Fill the host: slots 5 to the last each get a welcome; the game after them is refused.
  std::vector<std::unique_ptr<RawClient>> fillers;
  for (int32_t slot = rawSlot + 1; slot <= Server::kLanSlots; ++slot) {
    fillers.push_back(std::make_unique<RawClient>(address, std::stoi(port)));
    auto greeting = fillers.back()->NextFrame(20s);
    ASSERT_TRUE(greeting.has_value()) << "slot " << slot;
    EXPECT_EQ(WelcomedSlot(*greeting), slot);
  }
  auto late = peer("late");
  ASSERT_EQ(late->Ask("connect " + address + " " + port), "ok");
  EXPECT_EQ(late->Ask(std::string("welcomed ") + kRefusedWait), "fail not welcomed") << late->LogTail();
  EXPECT_EQ(late->Ask("status"), "ok 未连接") << late->LogTail();
  RawClient over(address, std::stoi(port));
  EXPECT_FALSE(over.NextFrame(5s).has_value());
  EXPECT_TRUE(over.Closed());

  // One client leaves: the host and the other client hear of it, and its slot is free again.
  EXPECT_EQ(c->Ask("disconnect"), "ok");
  EXPECT_EQ(host->Ask(std::string("left 3 ") + kSoon), "ok") << host->LogTail();
  EXPECT_EQ(b->Ask(std::string("left 3 ") + kSoon), "ok") << b->LogTail();
  EXPECT_EQ(host->Ask("seated"), "ok 1 2 4 5 6 7 8 9") << host->LogTail();

  for (auto* p : {host.get(), b.get(), c.get(), late.get()}) EXPECT_EQ(p->Quit(), 0) << p->LogTail();
}

}  // namespace
}  // namespace borl
