/*
 * Drives the relay between host and clients in both directions, with outgoing frames collected in
 * relayed. Writers in ClientSend and ServerSend push frames out, and Actor_Brocast plays the
 * receiving end with a sender's account, a channel and raw bytes. A frame is a four-byte
 * little-endian length, a four-byte packet id and the fields. A test seats its lobby first and
 * then settles the role, through BecomeHost or LocalClient::serverHost, because both decide which
 * frames are taken and where they go.
 */
#include "net/relay/SteamPacketManager.h"

#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;
using Channel = SteamPacketManager::NetworkChannel;

constexpr uint64_t kHost = 100;
constexpr uint64_t kMe = 7;
constexpr uint64_t kOther = 8;

class Relay : public NetTest {};

TEST_F(Relay, TheHostsOwnClientPacketRunsTheHostHandlerAndItsAnswerInsideTheSend) {
  SeatLobby({0});
  BecomeHost();
  WatchClient(ServerPackets::pingPlayer);
  // Moves the clock past 1 first, so the check on lastPingTime can tell a fresh stamp from an
  // unset one.
  Advance(1.5f);

  ClientSend::PingServer();

  // Client packet 6 reached the host handler, whose answer (host packet 8) reached the host's own client, all
  // before the writer returned and without a byte for the online service.
  EXPECT_EQ(Handled(ServerPackets::pingPlayer), 1u);
  EXPECT_GT(Server::PlayerOf(0)->lastPingTime, 1.0f);
  EXPECT_TRUE(relayed.empty());
}

TEST_F(Relay, AClientSendsEachFrameWholeToTheHostOnChannelOne) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;

  ClientSend::StartedLoading();

  ASSERT_EQ(relayed.size(), 1u);
  EXPECT_EQ(relayed[0].account, kHost);
  EXPECT_EQ(relayed[0].channel, 1);
  // The length counts the id and the fields but not itself: 4 bytes here, for the id 0x21 (33)
  // alone.
  EXPECT_EQ(relayed[0].info, (Bytes{0x04, 0, 0, 0, 0x21, 0, 0, 0}));
}

TEST_F(Relay, AClientTakesClientFramesFromItsHostOnly) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  bool hostHandlerRan = false;
  Server::PacketHandlers.Add(static_cast<int32_t>(ClientPackets::sendPing),
                             [&](int32_t, Packet&) { hostHandlerRan = true; });
  WatchClient(ServerPackets::connectionSuccessful);
  const Bytes host9 = {0x04, 0, 0, 0, 0x09, 0, 0, 0};
  const Bytes client6 = {0x04, 0, 0, 0, 0x06, 0, 0, 0};

  struct Case {
    const char* what;
    uint64_t sender;
    Channel channel;
    Bytes frame;
    size_t clientRuns;
  };
  const Case cases[] = {
      {"from the host", kHost, Channel::ToClient, host9, 1},
      {"from another client", kOther, Channel::ToClient, host9, 0},
      {"host handlers on a client, even from the host", kHost, Channel::ToServer, client6, 0},
      {"from the host again", kHost, Channel::ToClient, host9, 1},
  };
  for (const auto& c : cases) {
    // Without this the runs would add up over the cases, and the last one would see 2 instead of
    // 1.
    handled.clear();
    SteamPacketManager::Actor_Brocast(c.sender, static_cast<int32_t>(c.channel), c.frame);
    EXPECT_EQ(Handled(ServerPackets::connectionSuccessful), c.clientRuns) << c.what;
  }
  EXPECT_FALSE(hostHandlerRan);
}

TEST_F(Relay, TheHostDropsWhatItCannotPlaceAndGoesOnWithTheNextFrame) {
  SeatLobby({kHost, kOther});
  BecomeHost();
  std::vector<int32_t> pingsFrom;
  Server::PacketHandlers.Add(static_cast<int32_t>(ClientPackets::sendPing), [&](int32_t from, Packet& p) {
    // The frame without a string has to leave the handler here, before push_back, or pingsFrom
    // would hold a second 1.
    p.ReadString();
    pingsFrom.push_back(from);
  });
  // Length 8 is the id plus the four-byte length of an empty string.
  const Bytes ping = {0x08, 0, 0, 0, 0x06, 0, 0, 0, 0, 0, 0, 0};
  auto toServer = static_cast<int32_t>(Channel::ToServer);

  SteamPacketManager::Actor_Brocast(999, toServer, ping);                               // no slot
  SteamPacketManager::Actor_Brocast(kOther, toServer, {0x04, 0, 0, 0, 0x07, 0, 0, 0});  // no handler
  SteamPacketManager::Actor_Brocast(kOther, toServer, {0x04, 0, 0, 0, 0x06, 0, 0, 0});  // field missing
  SteamPacketManager::Actor_Brocast(kOther, toServer, {0x02, 0});                       // no length
  SteamPacketManager::Actor_Brocast(kOther, toServer, ping);

  EXPECT_EQ(pingsFrom, std::vector<int32_t>{1});
  EXPECT_TRUE(Logged("who has no slot"));
  EXPECT_TRUE(Logged("No handler for packet 7"));
  EXPECT_TRUE(Logged("Could not read value of type 'string'!"));
}

TEST_F(Relay, ALengthThatDisagreesIsLoggedAndTheFrameStillHandled) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  WatchClient(ServerPackets::connectionSuccessful);

  // The length claims 8 bytes while 12 follow it: the id and eight more.
  SteamPacketManager::Actor_Brocast(kHost, 0, {0x08, 0, 0, 0, 0x09, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});

  EXPECT_TRUE(Logged("didnt read entire packet"));
  EXPECT_EQ(Handled(ServerPackets::connectionSuccessful), 1u);
}

TEST_F(Relay, WithTheOnlineConnectionDownOnlyFramesToOneselfAreHandled) {
  SeatLobby({0, kOther});
  BecomeHost();
  // With no sender set there is nowhere to hand the frame for kOther, yet the host's own copy
  // takes the direct path and still arrives.
  SteamPacketManager::sendBrocastMsg = {};
  WatchClient(ServerPackets::playerDisconnect);

  ServerSend::DisconnectPlayer(1);

  EXPECT_EQ(Handled(ServerPackets::playerDisconnect), 1u);
  EXPECT_TRUE(relayed.empty());
}

}  // namespace
}  // namespace borl
