// The connection and match-start packets on the wire, byte for byte, as the relay carries them.
#include <regex>

#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

// Compares connection packets with hand-written frames, first as a client sending to the host and
// then as the host sending to slot 1. A frame is a little-endian int32 length, which does not
// count itself, then an int32 packet id and the fields. Strings go as a byte count and their
// bytes. The seat in SeatLobby's list is the slot, and the client tests must also set serverHost
// so that the sends have a target.
constexpr uint64_t kHost = 100;
constexpr uint64_t kMe = 7;
constexpr uint64_t kClient = 11;  // slot 1 of the host's lobby

// "玩家" in UTF-8.
#define PLAYER_NAME 0xe7, 0x8e, 0xa9, 0xe5, 0xae, 0xb6

class ConnectionPacketBytes : public NetTest {};

TEST_F(ConnectionPacketBytes, ClientPacketsAsTheHostReceivesThem) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*write)();
    Bytes frame;
  };
  // The length of the first frame adds up as 4 for the id, 4 for the int 3, 4 + 2 for "ab" and 12
  // for three floats (0, 0, 1): 26, or 0x1a.
  const Case cases[] = {
      {"1 welcomeReceived",
       [] { ClientSend::WelcomeReceived(3, "ab"); },
       {0x1a, 0,   0,   0, 0x01, 0, 0, 0, 0x03, 0, 0, 0, 0x02, 0,    0,
        0,    'a', 'b', 0, 0,    0, 0, 0, 0,    0, 0, 0, 0,    0x80, 0x3f}},
      {"2 joinLobby", [] { ClientSend::JoinLobby("ab"); }, {0x0a, 0, 0, 0, 0x02, 0, 0, 0, 0x02, 0, 0, 0, 'a', 'b'}},
      {"5 sendDisconnect", [] { ClientSend::PlayerDisconnect(); }, {0x04, 0, 0, 0, 0x05, 0, 0, 0}},
      {"29 finishedLoading", [] { ClientSend::PlayerFinishedLoading(); }, {0x04, 0, 0, 0, 0x1d, 0, 0, 0}},
      {"33 startedLoading", [] { ClientSend::StartedLoading(); }, {0x04, 0, 0, 0, 0x21, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so the single frame found afterwards belongs to the call just made.
    relayed.clear();
    c.write();
    ASSERT_EQ(relayed.size(), 1u) << c.what;
    EXPECT_EQ(relayed[0].info, c.frame) << c.what;
    EXPECT_EQ(relayed[0].channel, 1) << c.what;
  }
}

TEST_F(ConnectionPacketBytes, APingCarriesTheLocalTimeToTheMillisecond) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  ClientSend::PingServer();
  ASSERT_EQ(relayed.size(), 1u);
  Packet p(relayed[0].info);
  // The relayed bytes still hold the length prefix, so it is read before the id. It is 31: 4 for
  // the id, 4 for the string's length and 23 characters of time.
  EXPECT_EQ(p.ReadInt(), 31);
  EXPECT_EQ(p.ReadInt(), 6);
  std::string sent = p.ReadString();
  EXPECT_TRUE(std::regex_match(sent, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})"))) << sent;
}

TEST_F(ConnectionPacketBytes, TheSendLayerCountsPacketsAndTheirBytesWithoutPrefixes) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  ClientSend::PlayerDisconnect();
  // Only the id is counted: the frame has 8 bytes, of which 4 are the prefix. The exact totals
  // need both counters to be at zero when the test begins.
  EXPECT_EQ(ClientSend::bytesSent, 4);
  ClientSend::PingServer();
  EXPECT_EQ(ClientSend::bytesSent, 4 + 31);
  EXPECT_EQ(ClientSend::packetsSent, 2);
}

TEST_F(ConnectionPacketBytes, HostPacketsAsAClientReceivesThem) {
  SeatLobby({0, kClient});
  BecomeHost();
  const FrameCase cases[] = {
      {"1 welcome", [] { ServerSend::Welcome(1, "hi"); }, {0x12, 0,   0,   0, 0x01, 0, 0, 0,    0x02, 0, 0,
                                                           0,    'h', 'i', 0, 0,    0, 0, 0x01, 0,    0, 0}},
      {"5 playerDisconnect", [] { ServerSend::DisconnectPlayer(1); }, {0x08, 0, 0, 0, 0x05, 0, 0, 0, 0x01, 0, 0, 0}},
      {"8 pingPlayer",
       [] { ServerSend::PingPlayer(1, "x"); },
       {0x0d, 0, 0, 0, 0x08, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 'x'}},
      {"9 connectionSuccessful", [] { ServerSend::ConnectionSuccessful(1); }, {0x04, 0, 0, 0, 0x09, 0, 0, 0}},
      {"16 ready", [] { ServerSend::PlayerReady(1, false); }, {0x09, 0, 0, 0, 0x10, 0, 0, 0, 0x01, 0, 0, 0, 0x00}},
      {"40 system chat line",
       [] { ServerSend::SendChatMessage(-1, "Server", "a"); },
       {0x17, 0, 0,   0,   0x28, 0,   0,   0,   0xff, 0xff, 0xff, 0xff, 0x06, 0,
        0,    0, 'S', 'e', 'r',  'v', 'e', 'r', 0x01, 0,    0,    0,    'a'}},
      {"51 playerFinishedLoading",
       [] { ServerSend::PlayerFinishedLoading(1); },
       {0x08, 0, 0, 0, 0x33, 0, 0, 0, 0x01, 0, 0, 0}},
      {"13 startGame",
       [] {
         // The seed's distinct bytes show the byte order: 0x01020304 travels as 04 03 02 01. Five
         // settings follow as one int32 each, then the player count 2 and, for both players, slot,
         // name length and name. The length is 4 + 4 + 4 + 20 + 4 + 2 * 14 = 64, or 0x40.
         ServerSend::StartGame(1, GameSettings(0x01020304, GameSettings::GameMode::Versus,
                                               GameSettings::FriendlyFire::On, GameSettings::Difficulty::Gamer,
                                               GameSettings::GameLength::Long, GameSettings::Multiplayer::On));
       },
       {0x40, 0, 0, 0, 0x0d, 0, 0, 0, 0x01,        0,    0, 0, 0x04, 0x03, 0x02, 0x01, 0x01, 0,          0, 0,
        0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x0e,        0,    0, 0, 0x01, 0,    0,    0,    0x02, 0,          0, 0,
        0x00, 0, 0, 0, 0x06, 0, 0, 0, PLAYER_NAME, 0x01, 0, 0, 0,    0x06, 0,    0,    0,    PLAYER_NAME}},
  };
  ExpectFrames(cases, kClient);
}

}  // namespace
}  // namespace borl
