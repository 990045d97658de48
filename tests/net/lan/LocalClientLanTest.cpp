// The LAN client over real sockets on the loopback address, against a bare host that the test writes byte by
// byte: frames split and joined in any way arrive whole and in order, the UDP half binds after the welcome, and a
// second disconnect says nothing more.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "net/NetTest.h"
#include "net/lan/FrameStream.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

// With the 2 ms sleep per frame, Pump waits at least 0.8 s before it gives up.
constexpr int kPumpFrames = 400;
// Test packets that no host sends, handled by the test.
constexpr int32_t kNote = 900;

// Port and address go in network byte order. Port 0 lets the system choose a free one.
sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// The frame is 12 bytes: the length 8, the id and `n`, each four bytes. The cut offsets in the
// tests rest on this.
Bytes Note(int32_t n) {
  Packet packet = Packet::Of(kNote, n);
  packet.WriteLength();
  return packet.ToArray();
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class LanClient : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::Object::Create("NetworkController").Add<NetworkController>().networkType =
        NetworkController::NetworkType::Classic;
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    auto address = Loopback(0);
    ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener_, 4), 0);
    socklen_t size = sizeof address;
    // Replaces the port 0 in `address` by the one the system chose. The UDP bind below reuses
    // `address`, so both halves of the host share one port number.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    udp_ = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_EQ(bind(udp_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // ConnectToServer is given only an address, so the port has to be set before it.
    LocalClient::port = port_;
    LocalClient::ConnectToServer("127.0.0.1", "");
    LocalClient::packetHandlers.Add(kNote, [this](Packet& packet) { notes_.push_back(packet.ReadInt()); });
    // Waiting at most 5 s here keeps accept from blocking forever if the client never connects.
    pollfd p{listener_, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    conn_ = accept(listener_, nullptr, nullptr);
    // Without TCP_NODELAY the system may hold small writes back and join them, and the client
    // would not see the cuts a test makes.
    int one = 1;
    setsockopt(conn_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  void TearDown() override {
    LocalClient::TCP::Disconnect();
    // The descriptors start at -1, so a SetUp that stopped halfway closes only what it had opened.
    for (int fd : {conn_, listener_, udp_}) {
      if (fd >= 0) close(fd);
    }
    NetTest::TearDown();
  }

  /// Writes `bytes` as one send, and gives the client time to read it alone.
  void Write(const Bytes& bytes, size_t from = 0, size_t to = SIZE_MAX) {
    // The default SIZE_MAX means up to the end. MSG_NOSIGNAL turns a write to a closed connection
    // into an error instead of a signal that would end the test program.
    to = std::min(to, bytes.size());
    ASSERT_EQ(send(conn_, bytes.data() + from, to - from, MSG_NOSIGNAL), ssize_t(to - from));
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Step(1);
    }
  }
  template <class Done>
  bool Pump(Done done) {
    // The condition is tested after a step, so at least one frame runs even if it already holds.
    for (int i = 0; i < kPumpFrames; ++i) {
      Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (done()) return true;
    }
    return false;
  }
  /// Every frame the host has received so far, read without blocking.
  std::vector<Bytes> HostFrames() {
    uint8_t buffer[4096];
    while (true) {
      ssize_t n = recv(conn_, buffer, sizeof buffer, MSG_DONTWAIT);
      // Zero means that the client has closed its end. A negative result, as when nothing is
      // waiting, only ends the loop and leaves the flag alone.
      if (n == 0) hostClosed_ = true;
      if (n <= 0) break;
      for (auto& f : stream_.Append({buffer, static_cast<size_t>(n)})) received_.push_back(f);
    }
    // Frames pile up in `received_` over all calls, so the result also holds those seen earlier.
    return received_;
  }

  int listener_ = -1;
  int conn_ = -1;
  int udp_ = -1;
  uint16_t port_ = 0;
  std::vector<int32_t> notes_;
  FrameStream stream_;
  std::vector<Bytes> received_;
  bool hostClosed_ = false;
};

TEST_F(LanClient, FramesArriveWholeHoweverTheStreamIsCut) {
  // Each row is one stream, written in pieces cut at these offsets.
  struct Case {
    const char* what;
    Bytes stream;
    std::vector<size_t> cuts;
  };
  const Bytes a = Note(1), b = Note(2);
  const size_t n = a.size();
  // With n = 12, the cuts 1 and 6 split the prefix and then the id, and n + 2 = 14 leaves half of
  // the second prefix for the next read.
  const std::vector<Case> cases = {
      {"two frames in one read", Join({a, b}), {}},
      {"one frame over three reads, its prefix cut after 1 byte", a, {1, 6}},
      {"a read that ends 2 bytes into the next prefix", Join({a, b}), {n + 2}},
      {"a prefix cut after 3 bytes, then the rest with the next frame", Join({a, b}), {3}},
  };
  for (const auto& c : cases) {
    notes_.clear();
    size_t from = 0;
    for (size_t cut : c.cuts) {
      Write(c.stream, from, cut);
      from = cut;
    }
    // Sends what follows the last cut, or the whole stream if the row has none.
    Write(c.stream, from);
    const std::vector<int32_t> expected = c.stream.size() > n ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{1};
    EXPECT_TRUE(Pump([&] { return notes_.size() >= expected.size(); })) << c.what;
    // Pump stops at the expected number or more, so this comparison also catches a note delivered
    // twice.
    EXPECT_EQ(notes_, expected) << c.what;
  }
  EXPECT_GT(LocalClient::byteDown.load(), 0);
  EXPECT_GT(LocalClient::packetsReceived.load(), 0);
}

TEST_F(LanClient, AZeroLengthDiscardsTheRestOfItsRead) {
  Bytes zero(4, 0);
  // Note 7 shares a read with the zero length and is lost with it. Note 8 goes out as a write of
  // its own, after the client had time to read the first, and arrives.
  Write(Join({Note(1), zero, Note(7)}));
  Write(Note(8));
  EXPECT_TRUE(Pump([&] { return notes_.size() >= 2; }));
  EXPECT_EQ(notes_, (std::vector<int32_t>{1, 8}));
}

TEST_F(LanClient, TheWelcomeBindsUdpAndTheHostHearsItsSlot) {
  Packet welcome = Packet::Of(ServerPackets::welcome, std::string("Weclome to the server"), 0.0f, int32_t{3});
  welcome.WriteLength();
  Write(welcome.ToArray());
  ASSERT_TRUE(Pump([&] { return LocalClient::myId == 3; }));
  // The welcome reply comes back on TCP, and the empty datagram from the TCP connection's own port.
  ASSERT_TRUE(Pump([&] {
    auto frames = HostFrames();
    return !frames.empty();
  }));
  // FrameStream has already taken the length off, so the first int is the packet id.
  EXPECT_EQ(Packet(received_.front()).ReadInt(), static_cast<int32_t>(ClientPackets::welcomeReceived));
  sockaddr_in from{};
  socklen_t size = sizeof from;
  uint8_t datagram[64];
  pollfd p{udp_, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 5000), 1);
  ssize_t got = recvfrom(udp_, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&from), &size);
  // The datagram is the slot alone, four bytes with neither length nor packet id.
  ASSERT_EQ(got, 4);
  EXPECT_EQ(Packet(Bytes(datagram, datagram + 4)).ReadInt(), 3);
  // The client's UDP socket uses the same port number as its TCP connection.
  EXPECT_EQ(ntohs(from.sin_port), LocalClient::TCP::LocalPort());

  // A host datagram is one frame with its length.
  Bytes note = Note(5);
  // The host learns the client's UDP address only from that first datagram, so it can answer only
  // after receiving it.
  sendto(udp_, note.data(), note.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
  EXPECT_TRUE(Pump([&] { return !notes_.empty(); }));
  EXPECT_EQ(notes_, std::vector<int32_t>{5});
}

TEST_F(LanClient, DisconnectTellsTheHostOnce) {
  // The accept in SetUp does not prove that the client has noticed its connection; a local port
  // other than 0 does.
  ASSERT_TRUE(Pump([] { return LocalClient::TCP::LocalPort() != 0; }));
  LocalClient::Disconnect();
  LocalClient::Disconnect();
  EXPECT_FALSE(LocalClient::isConnected);
  // Reads until the client's end is closed, so that a second notice, had one been sent, would be
  // counted below.
  ASSERT_TRUE(Pump([&] {
    HostFrames();
    return hostClosed_;
  }));
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(Packet(received_.front()).ReadInt(), static_cast<int32_t>(ClientPackets::sendDisconnect));
}

TEST_F(LanClient, TheHostClosingEndsTheConnection) {
  ASSERT_TRUE(Pump([] { return LocalClient::TCP::LocalPort() != 0; }));
  close(conn_);
  // Keeps TearDown from closing the same number again, which by then could belong to another
  // descriptor.
  conn_ = -1;
  EXPECT_TRUE(Pump([] { return !LocalClient::isConnected; }));
  EXPECT_EQ(LocalClient::TCP::LocalPort(), 0);
}

}  // namespace
}  // namespace borl
