/*
 * Sends one small packet through the ServerSend paths and checks who receives it. SetUp seats
 * three members, so the host's own client records the packet when its handler runs, while slots 1
 * and 2 show up as relayed accounts 11 and 12. Recipients turns both into one string that the
 * tests compare.
 */
#include "net/server/ServerSend.h"

#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

// A three-member lobby: the host (account 0, slot 0) and two clients.
constexpr uint64_t kHost = 0;
constexpr uint64_t kA = 11;  // slot 1
constexpr uint64_t kB = 12;  // slot 2

class FanOut : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    SeatLobby({kHost, kA, kB});
    BecomeHost();
    WatchClient(ServerPackets::ready);
  }
  // Nine bytes: four for the id, four for the int and one for the bool.
  Packet Ready() {
    Packet p(static_cast<int32_t>(ServerPackets::ready));
    p.Write(int32_t{1});
    p.Write(true);
    return p;
  }
  /// Who got the packet: "H" for the host's own client, then the accounts it was relayed to.
  std::string Recipients() {
    // Each account has a space before it, so a send that misses the host gives " 11 12". Both
    // records are emptied for the next case.
    std::string out = Handled(ServerPackets::ready) ? "H" : "";
    for (auto& r : relayed) out += " " + std::to_string(r.account);
    handled.clear();
    relayed.clear();
    return out;
  }
};

TEST_F(FanOut, EachFanOutReachesItsGroupAndTheHostSeesOnlyWhatIsForIt) {
  struct Case {
    const char* what;
    void (*send)(Packet&);
    std::string recipients;
  };
  const Case cases[] = {
      {"every slot", [](Packet& p) { ServerSend::SendTCPDataToAll(p); }, "H 11 12"},
      {"every slot, unreliable", [](Packet& p) { ServerSend::SendUDPDataToAll(p); }, "H 11 12"},
      {"all but the host's own client", [](Packet& p) { ServerSend::SendTCPDataToAll(LocalClient::myId, p); },
       " 11 12"},
      {"all but slot 1", [](Packet& p) { ServerSend::SendUDPDataToAll(1, p); }, "H 12"},
      {"all but a list",
       [](Packet& p) {
         ServerSend::SendTCPDataToAll(std::vector<int32_t>{0, 2}, p);
       },
       " 11"},
      {"an empty list excludes nobody", [](Packet& p) { ServerSend::SendTCPDataToAll(std::vector<int32_t>{}, p); },
       "H 11 12"},
      {"one slot", [](Packet& p) { ServerSend::SendTCPData(2, p); }, " 12"},
      {"the host's own slot", [](Packet& p) { ServerSend::SendUDPData(0, p); }, "H"},
      {"a slot nobody sits in", [](Packet& p) { ServerSend::SendTCPData(5, p); }, ""},
      {"a slot outside the table", [](Packet& p) { ServerSend::SendTCPData(42, p); }, ""},
      {"an account", [](Packet& p) { ServerSend::SendTCPDataToSteamId(99, p); }, " 99"},
  };
  for (const auto& c : cases) {
    Packet p = Ready();
    c.send(p);
    EXPECT_EQ(Recipients(), c.recipients) << c.what;
  }
}

TEST_F(FanOut, ARelayedFrameIsTheWholePrefixedPacketOnChannelZero) {
  Packet p = Ready();
  ServerSend::SendTCPData(1, p);

  ASSERT_EQ(relayed.size(), 1u);
  EXPECT_EQ(relayed[0].channel, 0);
  // The length 9 comes first and does not count its own four bytes; then the id, the int 1 and the
  // bool, 13 bytes in all.
  EXPECT_EQ(relayed[0].info, (Bytes{0x09, 0, 0, 0, 0x10, 0, 0, 0, 0x01, 0, 0, 0, 0x01}));
}

TEST_F(FanOut, AOneSlotSendLeavesThePacketUnprefixedAndAFanOutPrefixesIt) {
  Packet one = Ready();
  ServerSend::SendTCPData(1, one);
  EXPECT_EQ(one.Length(), 9);
  Packet all = Ready();
  ServerSend::SendTCPDataToAll(all);
  // The fan-out wrote the four-byte length into the caller's packet, 9 + 4 = 13, so that packet is
  // no longer the bare one that went in.
  EXPECT_EQ(all.Length(), 13);
}

TEST_F(FanOut, ASlotFreedByTheHostsOwnHandlerDuringAFanOutIsSkippedAndTheRestStillReceive) {
  // The host's own client, first in the walk, sees the packet and the lobby loses member A at that moment.
  LocalClient::packetHandlers.Add(static_cast<int32_t>(ServerPackets::ready),
                                  [this](Packet&) { Lobby().RemovePlayerFromLobby(Member(kA)); });
  Packet p = Ready();
  ServerSend::SendTCPDataToAll(p);
  // No H although the host's client did see the packet: the handler added here is not the
  // recording one. Slot 1 was freed before the walk got to it.
  EXPECT_EQ(Recipients(), " 12");
}

TEST_F(FanOut, ANewLobbySeatedByTheHostsOwnHandlerDuringAFanOutEndsTheWalkSafely) {
  LocalClient::packetHandlers.Add(static_cast<int32_t>(ServerPackets::ready), [this](Packet&) { SeatLobby({0}); });
  Packet p = Ready();
  ServerSend::SendTCPDataToAll(p);
  // The lobby was seated anew while the walk was at slot 0; accounts 11 and 12 are no longer in it
  // and get nothing.
  EXPECT_EQ(Recipients(), "");
}

TEST_F(FanOut, ASlotEmptiedByADepartureNoLongerReceives) {
  Server::clients[1].reset();
  Packet p = Ready();
  ServerSend::SendTCPDataToAll(p);
  EXPECT_EQ(Recipients(), "H 12");
}

}  // namespace
}  // namespace borl
