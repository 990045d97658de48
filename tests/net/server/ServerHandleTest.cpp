/*
 * Feeds client packets into the host's handler table and checks what comes out. From packs a
 * packet as a client would and passes it to Server::HandleFrame for a slot; the effects are then
 * read from the hub, from packets handled by the host's own client, from frames relayed to other
 * accounts, and from the log. Slots follow the seating order, so slot 2 is account 20. Tests that
 * count relayed frames clear the list after StartMatch, because the start packets are already in
 * it.
 */
#include "net/server/ServerHandle.h"

#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

constexpr uint64_t kHost = 0;

class HostHandlers : public NetTest {
 public:
  /// A relay match of `members` players (the host first), started and loading.
  void StartMatch(int members) {
    std::vector<uint64_t> accounts;
    for (int m = 0; m < members; ++m) accounts.push_back(kHost + static_cast<uint64_t>(m) * 10);
    SeatLobby(accounts).StartGame(false);
    Hub();
  }
  /// Client packet `id` with `fields` from slot `from`, through the host's table.
  void From(int32_t from, ClientPackets id, const Bytes& fields = {}) {
    Packet p(static_cast<int32_t>(id));
    p.Write(std::span<const uint8_t>(fields));
    // The packet is rebuilt from its bytes, so the handler starts reading at the front, as with a
    // received one.
    Packet received(p.ToArray());
    Server::HandleFrame(from, received);
  }
  int SpawnSearches() { return static_cast<int>(CountLogged("ready players:")); }
};

TEST_F(HostHandlers, TheLastPlayerToFinishLoadingSendsEveryoneIntoTheMatchOnce) {
  StartMatch(3);
  WatchClient(ServerPackets::playerFinishedLoading);

  From(1, ClientPackets::finishedLoading);
  From(2, ClientPackets::finishedLoading);
  EXPECT_FALSE(Hub().playersSentIntoGame);
  // Two of three have finished, so this last one completes the count. It takes the host's own
  // client path instead of From.
  ClientSend::PlayerFinishedLoading();  // the host itself, slot 0

  EXPECT_EQ(Handled(ServerPackets::playerFinishedLoading), 3u);
  EXPECT_TRUE(Hub().playersSentIntoGame);
  EXPECT_EQ(Hub().spawnPositions.size(), 3u);
  EXPECT_TRUE(Logged("ready players: 3 / 3"));

  From(1, ClientPackets::finishedLoading);  // a repeat
  EXPECT_EQ(SpawnSearches(), 1);
}

TEST_F(HostHandlers, AVersusMatchSearchesMorePositionsThanPlayers) {
  StartMatch(2);
  // Set after the start and before the last finish: the mode counts when positions are searched.
  // Two players get three positions here, one more than their number.
  GameManager::gameSettings.gameMode = GameSettings::GameMode::Versus;
  From(0, ClientPackets::finishedLoading);
  From(1, ClientPackets::finishedLoading);
  EXPECT_EQ(Hub().spawnPositions.size(), 3u);
}

TEST_F(HostHandlers, APlayerWhoLeavesWhileLoadingNoLongerKeepsTheOthersWaiting) {
  struct Case {
    const char* what;
    void (*leave)(HostHandlers&);
  };
  const Case cases[] = {
      {"leaves the party", [](HostHandlers& t) { t.Lobby().RemovePlayerFromLobby(Member(20)); }},
      {"sends its disconnect", [](HostHandlers& t) { t.From(2, ClientPackets::sendDisconnect); }},
      {"is kicked", [](HostHandlers&) { ServerHandle::KickPlayer(2); }},
      {"times out", [](HostHandlers&) { ServerHandle::DisconnectPlayer(2); }},
  };
  for (const auto& c : cases) {
    ResetStatics();
    // Each round starts from reset statics, so the relay hook is installed again and the old
    // manager object is destroyed before a new match is set up.
    SteamPacketManager::sendBrocastMsg = [this](uint64_t account, int32_t channel, const Bytes& info) {
      relayed.push_back({account, channel, info});
    };
    if (GameManager::instance) GameManager::instance->GetObject().DestroyImmediate();
    StartMatch(3);
    From(0, ClientPackets::finishedLoading);
    From(1, ClientPackets::finishedLoading);
    EXPECT_FALSE(Hub().playersSentIntoGame) << c.what;
    // Slots 0 and 1 are ready and only slot 2 is missing. Its going makes it two of two, which
    // must start the match at once and search two positions instead of three.
    c.leave(*this);
    EXPECT_TRUE(Hub().playersSentIntoGame) << c.what;
    EXPECT_EQ(Hub().spawnPositions.size(), 2u) << c.what;
  }
}

TEST_F(HostHandlers, ALeaverIsAnnouncedToEveryoneWithAChatLineAndItsSlotEmptied) {
  StartMatch(3);
  WatchClient(ServerPackets::playerDisconnect);
  WatchClient(ServerPackets::SendMessage);
  relayed.clear();
  From(1, ClientPackets::sendDisconnect);

  ASSERT_EQ(Handled(ServerPackets::playerDisconnect), 1u);
  ASSERT_EQ(Handled(ServerPackets::SendMessage), 1u);
  Packet chat(handled[static_cast<int32_t>(ServerPackets::SendMessage)][0]);
  EXPECT_EQ(chat.ReadInt(), -1);
  EXPECT_EQ(chat.ReadString(), "Server");
  EXPECT_EQ(chat.ReadString(), "member10 disconnected");
  EXPECT_EQ(RelayedTo(20).size(), 2u);  // the other client hears both
  // The key stays with an empty record, so code that finds a slot in the table must still check
  // the pointer.
  EXPECT_TRUE(Server::clients.count(1));
  EXPECT_FALSE(Server::clients[1]);
}

TEST_F(HostHandlers, PacketsFromASlotWithoutARecordChangeNothing) {
  StartMatch(2);
  Server::clients[1].reset();
  relayed.clear();
  // A string travels as a four-byte little-endian length and then its characters, here 3 and bob.
  const Bytes bob = {0x03, 0, 0, 0, 'b', 'o', 'b'};
  From(1, ClientPackets::joinLobby, bob);
  From(1, ClientPackets::sendPing, bob);
  From(1, ClientPackets::ready, {1});
  From(1, ClientPackets::finishedLoading);
  From(1, ClientPackets::startedLoading);
  From(1, ClientPackets::sendDisconnect);
  From(7, ClientPackets::finishedLoading);  // a slot that does not exist
  EXPECT_TRUE(relayed.empty());
  EXPECT_EQ(Handled(ServerPackets::playerFinishedLoading), 0u);
  EXPECT_FALSE(Hub().playersSentIntoGame);
}

TEST_F(HostHandlers, ReadyFalseClearsTheFlagUntilThatPlayersNextFinish) {
  StartMatch(2);
  From(1, ClientPackets::finishedLoading);
  // One byte of 0 reads as false and takes back slot 1's finish, so the host's finish below makes
  // only one of two.
  From(1, ClientPackets::ready, {0});
  From(0, ClientPackets::finishedLoading);
  EXPECT_FALSE(Hub().playersSentIntoGame);
  From(1, ClientPackets::finishedLoading);
  EXPECT_TRUE(Hub().playersSentIntoGame);
}

TEST_F(HostHandlers, AJoinRequestIsWelcomedOnce) {
  StartMatch(2);
  relayed.clear();
  const Bytes bob = {0x03, 0, 0, 0, 'b', 'o', 'b'};
  From(1, ClientPackets::joinLobby, bob);
  From(1, ClientPackets::joinLobby, bob);
  EXPECT_EQ(Server::PlayerOf(1)->username, "bob");
  EXPECT_TRUE(Server::PlayerOf(1)->joined);
  EXPECT_EQ(RelayedTo(10).size(), 1u);
  EXPECT_TRUE(Logged("Player already joined: 1"));
}

TEST_F(HostHandlers, StartingToLoadIsNotedInsideTheHostsOwnStartPacket) {
  // The host's own start packet is handled inside StartGame; answering it with "started loading" reaches the
  // host handler at once, before the start packets for the other slots leave.
  SeatLobby({kHost, 10});
  // Starts as true so that the last expectation also fails if the handler below never runs.
  bool otherSlotServedFirst = true;
  LocalClient::packetHandlers.Add(static_cast<int32_t>(ServerPackets::startGame), [&](Packet&) {
    ClientSend::StartedLoading();
    otherSlotServedFirst = !RelayedTo(10).empty();
  });
  Lobby().StartGame(false);
  EXPECT_TRUE(Server::PlayerOf(0)->loading);
  EXPECT_FALSE(Server::PlayerOf(1)->loading);
  EXPECT_FALSE(otherSlotServedFirst);
}

}  // namespace
}  // namespace borl
