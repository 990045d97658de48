// The LAN host over real sockets on the loopback address, on a port that the system picks.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <thread>

#include "net/NetTest.h"
#include "net/lan/FrameStream.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

// How long a test waits for the host at most: this many engine frames of one physics step each.
constexpr int kPumpFrames = 400;
// What a test waits to be sure that nothing more arrives.
constexpr int kQuietFrames = 40;

// The port and address go in as network byte order. Port 0 is valid here: binding to it lets the
// system pick a free port, which is how a Peer gets its own UDP address.
sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// The packet is taken by value, so the length goes in front of this copy. The length doesn't count
// its own four bytes: an id alone gives 4, as in the slot 0 datagram further down.
Bytes Frame(Packet packet) {
  packet.WriteLength();
  return packet.ToArray();
}

// The parameter `fields` is a plain function pointer, so a lambda passed here can't capture
// anything. Leaving it null gives a packet that is only its id.
Bytes ClientFrame(ClientPackets id, void (*fields)(Packet&) = nullptr) {
  Packet p(static_cast<int32_t>(id));
  if (fields) fields(p);
  return Frame(std::move(p));
}

/// One LAN client: a TCP connection and a UDP socket, read without blocking.
struct Peer {
  int tcp = -1;
  int udp = -1;
  // Keeps the bytes of an unfinished frame between polls, so each connection needs its own.
  FrameStream stream;
  std::deque<Bytes> frames;
  std::deque<Bytes> datagrams;
  bool closed = false;

  // The kernel completes the connection on its own, so returning from here doesn't mean that the
  // host has accepted it. That takes engine frames, which is why tests go on to wait with Pump.
  explicit Peer(uint16_t port) {
    tcp = socket(AF_INET, SOCK_STREAM, 0);
    auto address = Loopback(port);
    if (connect(tcp, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("connect");
    udp = socket(AF_INET, SOCK_DGRAM, 0);
    auto local = Loopback(0);
    // Binding now fixes the source address, so each datagram of this peer comes from the same
    // place. The host tells peers apart by that address.
    bind(udp, reinterpret_cast<sockaddr*>(&local), sizeof local);
  }
  ~Peer() {
    if (tcp >= 0) close(tcp);
    if (udp >= 0) close(udp);
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // MSG_NOSIGNAL turns a write to a closed link into an error return; without it SIGPIPE would end
  // the whole test process.
  void Send(const Bytes& bytes) const {
    ASSERT_EQ(send(tcp, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
  }
  void SendDatagram(uint16_t port, const Bytes& bytes) const {
    auto address = Loopback(port);
    sendto(udp, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  // Resetting to -1 keeps the destructor from closing the descriptor twice, by when the number
  // could belong to another socket. It also makes Poll skip TCP, so `closed` stays false after a
  // local close.
  void Close() {
    close(tcp);
    tcp = -1;
  }
  // Drains both sockets until they would block. Frames that came before the host closed the link
  // stay in the queue and can still be taken.
  void Poll() {
    uint8_t buffer[8192];
    while (tcp >= 0 && !closed) {
      ssize_t n = recv(tcp, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        for (auto& f : stream.Append(std::span<const uint8_t>(buffer, static_cast<size_t>(n)))) frames.push_back(f);
      } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        // Zero is an orderly close by the host. Errors other than "would block", such as a reset,
        // count as closed too.
        closed = true;
      } else {
        break;
      }
    }
    while (udp >= 0) {
      ssize_t n = recv(udp, buffer, sizeof buffer, MSG_DONTWAIT);
      // Only a negative result ends the loop, because an empty datagram is valid and reads as 0
      // bytes.
      if (n < 0) break;
      datagrams.emplace_back(buffer, buffer + n);
    }
  }
  /// The id of the oldest TCP frame not yet taken, or 0.
  int32_t NextId() const { return frames.empty() ? 0 : Packet(frames.front()).ReadInt(); }
  // Needs a waiting frame, so check NextId first. The id is skipped, and the caller's reads start
  // at the first field.
  Packet Take() {
    Packet p(frames.front());
    frames.pop_front();
    p.ReadInt();
    return p;
  }
};

class LanHost : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::Object::Create("NetworkController").Add<NetworkController>().networkType =
        NetworkController::NetworkType::Classic;
  }
  // Port 0 lets the system choose, and Server::Port then holds the port that clients must connect
  // to.
  uint16_t Start(int32_t slots) {
    Server::Start(slots, 0);
    return static_cast<uint16_t>(Server::Port);
  }

  /// Runs engine frames, reading every peer, until `done` holds; false when it never did.
  template <class Done>
  bool Pump(std::vector<Peer*> peers, Done done, int frames = kPumpFrames) {
    // The host and the peers share this thread, so neither moves on without the loop. The order is
    // a host step, a pause for the kernel to deliver, a read, then the test of `done`. At least
    // one frame runs even when `done` already holds.
    for (int i = 0; i < frames; ++i) {
      Step(1, engine::Time::kFixedStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      for (auto* p : peers) p->Poll();
      if (done()) return true;
    }
    return false;
  }
  /// Runs a short while to let anything that would arrive arrive.
  void Settle(std::vector<Peer*> peers) {
    // A condition that never holds makes Pump run all 40 frames. Use it before checking that
    // something did not arrive.
    Pump(
        peers, [] { return false; }, kQuietFrames);
  }

  /// Waits for the welcome and returns the slot it gave.
  int32_t Welcomed(Peer& peer) {
    // Uses EXPECT and a return of -1 because ASSERT can't be used in a function that returns a
    // value.
    EXPECT_TRUE(Pump({&peer}, [&] { return peer.NextId() == 1; }));
    if (peer.NextId() != 1) return -1;
    Packet welcome = peer.Take();
    EXPECT_EQ(welcome.ReadString(), "Weclome to the server");
    welcome.ReadFloat();
    int32_t slot = welcome.ReadInt();
    EXPECT_EQ(welcome.UnreadLength(), 0);
    return slot;
  }
  /// Welcomed, and answered so that the host makes the slot's record.
  int32_t Joined(Peer& peer, const std::string& name) {
    int32_t slot = Welcomed(peer);
    Packet answer(static_cast<int32_t>(ClientPackets::welcomeReceived));
    answer.Write(slot);
    answer.Write(name);
    for (float c : {0.0f, 0.0f, 1.0f}) answer.Write(c);
    peer.Send(Frame(std::move(answer)));
    EXPECT_TRUE(Pump({&peer}, [&] { return peer.NextId() == 9; })) << name;
    // Takes the reply with id 9, so the caller starts with an empty queue.
    if (peer.NextId() == 9) peer.Take();
    return slot;
  }
};

TEST_F(LanHost, TheFirstClientIsWelcomedInSlotOneAndItsAnswerMakesItsRecord) {
  uint16_t port = Start(Server::kLanSlots);
  Peer a(port);
  EXPECT_EQ(Joined(a, "ann"), 1);
  ASSERT_TRUE(Server::PlayerOf(1));
  EXPECT_EQ(Server::PlayerOf(1)->username, "ann");
  EXPECT_TRUE(Logged("connected successfully and is now player 1."));
}

TEST_F(LanHost, ItsSlotsAreIdsThatEveryClientAccepts) {
  // The limits are 1 and kLanSlots: 0 and kLanSlots + 1 are the nearest values outside. A refused
  // start must leave no server running.
  for (int32_t slots : {0, Server::kLanSlots + 1, 40}) {
    EXPECT_THROW(Server::Start(slots, 0), std::invalid_argument) << slots;
    EXPECT_FALSE(Server::IsRunning());
  }
  Start(Server::kLanSlots);
  ASSERT_EQ(Server::clients.size(), static_cast<size_t>(Server::kLanSlots));
  for (const auto& [slot, client] : Server::clients) EXPECT_TRUE(NetworkController::IsPlayerId(slot)) << slot;
}

TEST_F(LanHost, AFullHostRefusesTheConnectionAndClosesIt) {
  uint16_t port = Start(1);
  Peer a(port);
  // Being welcomed is enough to hold the only slot, without an answer from the client.
  EXPECT_EQ(Welcomed(a), 1);
  Peer b(port);
  EXPECT_TRUE(Pump({&b}, [&] { return b.closed; }));
  EXPECT_TRUE(b.frames.empty());
  EXPECT_TRUE(Logged("failed to connect: Server full!"));
}

TEST_F(LanHost, TheFirstDatagramBindsTheSlotsAddressAndOnlyLaterOnesFromThereAreHandled) {
  uint16_t port = Start(2);
  Peer a(port);
  Peer stranger(port);
  ASSERT_EQ(Joined(a, "ann"), 1);
  ASSERT_EQ(Joined(stranger, "sam"), 2);
  Packet ping(static_cast<int32_t>(ClientPackets::sendPing));
  ping.Write(std::string("t"));
  Packet datagram;
  datagram.SetBytes(Frame(std::move(ping)));
  // A datagram has no connection to identify it, so the slot number goes in front of the framed
  // packet: slot, length, id, then the fields.
  datagram.InsertInt(1);
  Bytes pingFromSlot1 = datagram.ToArray();

  stranger.SendDatagram(port, {0x01, 0, 0});                          // too short
  stranger.SendDatagram(port, {0, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0});  // slot 0
  a.SendDatagram(port, pingFromSlot1);                                // binds, is not handled
  // Lets the host take in the binding before the stranger sends the same bytes; otherwise the test
  // would depend on which datagram is read first.
  Settle({&a, &stranger});
  stranger.SendDatagram(port, pingFromSlot1);  // slot 1 from elsewhere
  Settle({&a, &stranger});
  EXPECT_TRUE(a.datagrams.empty());
  a.SendDatagram(port, pingFromSlot1);

  ASSERT_TRUE(Pump({&a, &stranger}, [&] { return !a.datagrams.empty(); }));
  Settle({&a, &stranger});
  // Three datagrams carried this ping, but only the last, sent from the bound address, may be
  // answered.
  ASSERT_EQ(a.datagrams.size(), 1u);
  // The length is 13: id 8 (4 bytes), an int of 1 (4), the text's length (4) and "t" (1). Unlike
  // datagrams to the host, the reply has no slot in front.
  EXPECT_EQ(a.datagrams[0], (Bytes{0x0d, 0, 0, 0, 0x08, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 't'}));
  EXPECT_TRUE(stranger.datagrams.empty());
}

TEST_F(LanHost, FramesSplitOverReadsOrJoinedInOneArriveWhole) {
  uint16_t port = Start(2);
  Peer a(port);
  ASSERT_EQ(Joined(a, "ann"), 1);

  Bytes join = ClientFrame(ClientPackets::joinLobby, [](Packet& p) { p.Write(std::string("bob")); });
  // The cuts fall inside the four-byte length (after byte 1) and inside the id (after byte 6), so
  // neither number arrives in one read.
  for (auto [from, to] : {std::pair<size_t, size_t>{0, 1}, {1, 6}, {6, join.size()}}) {
    a.Send(Bytes(join.begin() + static_cast<std::ptrdiff_t>(from), join.begin() + static_cast<std::ptrdiff_t>(to)));
    Settle({&a});
  }
  ASSERT_TRUE(Pump({&a}, [&] { return a.NextId() == 1; }));
  EXPECT_EQ(a.Take().ReadString(), "weclome");
  EXPECT_EQ(Server::PlayerOf(1)->username, "bob");

  Bytes joined = ClientFrame(ClientPackets::ready, [](Packet& p) { p.Write(true); });
  Bytes loaded = ClientFrame(ClientPackets::finishedLoading);
  // Two complete frames in one send must come apart again and be handled in order.
  joined.insert(joined.end(), loaded.begin(), loaded.end());
  a.Send(joined);
  ASSERT_TRUE(Pump({&a}, [&] { return a.frames.size() >= 2; }));
  EXPECT_EQ(a.NextId(), static_cast<int32_t>(ServerPackets::ready));
  a.Take();
  EXPECT_EQ(a.NextId(), static_cast<int32_t>(ServerPackets::playerFinishedLoading));
}

TEST_F(LanHost, JunkOrAnOversizedLengthClosesOnlyThatLink) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Both cases give a bad length. "GET " read as a little-endian int is 542393671, and 00 00 20 00
  // is 2097152, or two mebibytes.
  const Case cases[] = {
      {"text", {'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P', '/', '1', '.', '1', '\r', '\n', '\r', '\n'}},
      {"a length over a mebibyte", {0x00, 0x00, 0x20, 0x00, 0x01, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    Server::Stop();
    uint16_t port = Start(2);
    Peer bad(port);
    Peer good(port);
    ASSERT_EQ(Joined(bad, "bad"), 1) << c.what;
    ASSERT_EQ(Joined(good, "good"), 2) << c.what;

    bad.Send(c.bytes);
    // The other client must get packet 5, whose first field is the slot that left, here 1.
    EXPECT_TRUE(Pump({&bad, &good}, [&] { return bad.closed && good.NextId() == 5; })) << c.what;
    if (good.NextId() == 5) {
      EXPECT_EQ(good.Take().ReadInt(), 1) << c.what;
    }
    EXPECT_FALSE(Server::PlayerOf(1)) << c.what;

    // Shows that the remaining link still works in both directions after its neighbour was
    // dropped.
    good.Send(ClientFrame(ClientPackets::ready, [](Packet& p) { p.Write(true); }));
    EXPECT_TRUE(Pump({&good}, [&] { return good.NextId() == 16; })) << c.what;
    EXPECT_FALSE(good.closed) << c.what;
  }
}

TEST_F(LanHost, AClientThatClosesIsAnnouncedAndItsSlotGoesToTheNextConnection) {
  uint16_t port = Start(2);
  Peer a(port);
  Peer b(port);
  ASSERT_EQ(Joined(a, "ann"), 1);
  ASSERT_EQ(Joined(b, "ben"), 2);
  a.Close();
  ASSERT_TRUE(Pump({&b}, [&] { return b.NextId() == 5; }));
  EXPECT_EQ(b.Take().ReadInt(), 1);
  EXPECT_TRUE(Logged("player1 has disconnected"));

  Peer c(port);
  EXPECT_EQ(Welcomed(c), 1);
}

TEST_F(LanHost, ALinkLostBeforeItsPlayerExistsLeavesWithoutAnAnnouncement) {
  uint16_t port = Start(2);
  Peer b(port);
  ASSERT_EQ(Joined(b, "ben"), 1);
  Peer a(port);
  // Only welcomed, not joined: the slot is taken but has no player record yet.
  ASSERT_EQ(Welcomed(a), 2);
  a.Close();
  ASSERT_TRUE(Pump({&b}, [&] { return Logged("player2 has disconnected"); }));
  // The log line shows that the host has noticed the loss; the extra frames give a wrong
  // announcement time to reach the other client.
  Settle({&b});
  EXPECT_TRUE(b.frames.empty());

  Peer c(port);
  EXPECT_EQ(Welcomed(c), 2);
}

}  // namespace
}  // namespace borl
