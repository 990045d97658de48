/*
 * Checks how a lobby becomes a match: seed texts, slots for members, the settings, the start
 * packets, and what happens when members leave or the lobby closes. Tests seat accounts with
 * SeatLobby, in slot order from 0, and then call the lobby directly. Packets for the host's own
 * client end up in `handled`, once WatchClient has been called for that packet, and packets for
 * other members end up in `relayed`. WatchClient must therefore come before the action that sends.
 * SteamLobby::steamIdToClientId and the server's slot table are separate static state, and several
 * tests check both.
 */
#include "net/lobby/SteamLobby.h"

#include <climits>
#include <set>

#include "core/save/PlayerDataManager.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/XmlRecord.h"
#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;
using Mode = GameSettings::GameMode;
using FF = GameSettings::FriendlyFire;

class LobbyStart : public NetTest {
 protected:
  /// The settings that packet 13 carried to the host's own client.
  GameSettings SentSettings() {
    // Needs WatchClient for startGame before the start. It reads the latest packet, so after
    // several starts it gives the last settings.
    auto& frames = handled[static_cast<int32_t>(ServerPackets::startGame)];
    EXPECT_FALSE(frames.empty());
    Packet p(frames.back());
    p.ReadInt();  // slot
    int32_t values[6];
    // The six values are read in the order of the GameSettings constructor's parameters, with the
    // seed first. A change to the packet's field order must be matched here.
    for (auto& v : values) v = p.ReadInt();
    return GameSettings(values[0], values[1], values[2], values[3], values[4], values[5]);
  }
};

TEST_F(LobbyStart, ASeedTextIsANumberWhenItParsesAndAHashOtherwise) {
  struct Case {
    std::string text;
    int32_t seed;
  };
  // The hashed values are fixed numbers, so a change of the hash fails here; the same text would
  // then give another seed. Spaces around a number and a leading plus are accepted, and INT32_MIN
  // still counts as a number.
  const Case cases[] = {
      {"12345", 12345},
      {" -7 ", -7},
      {"+5", 5},
      {"abc", 1099313834},
      {"2147483648", -1931517799},  // outside int32: hashed
      {"-2147483648", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(SteamLobby::SeedFromText(c.text, 0), c.seed) << c.text;
  // The second argument is the seed for an empty text.
  EXPECT_EQ(SteamLobby::SeedFromText("", 77), 77);
  // Two signs are not a number, so the text must not be read as -5.
  EXPECT_NE(SteamLobby::SeedFromText("+-5", 0), -5);
}

TEST_F(LobbyStart, AnEmptySeedTextDrawsANewSeedForEveryStart) {
  auto& lobby = Lobby();
  std::set<int32_t> seeds;
  for (int i = 0; i < 5; ++i) seeds.insert(lobby.FindSeed());
  // Asks only that the five draws are not all equal, since random draws may repeat.
  EXPECT_GT(seeds.size(), 1u);
}

TEST_F(LobbyStart, MembersTakeTheLowestFreeSlotAndAFreedSlotGoesToTheNextMember) {
  // Slots 0 to 3 are taken. Account 2 leaves and frees slot 2, so account 4 gets 2 and not 4,
  // while account 3 keeps slot 3.
  auto& lobby = SeatLobby({0, 1, 2, 3});  // owner, A, B, C
  lobby.RemovePlayerFromLobby(Member(2));
  lobby.AddPlayerToLobby(Member(4));  // D

  EXPECT_EQ(SteamLobby::steamIdToClientId, (std::map<uint64_t, int32_t>{{0, 0}, {1, 1}, {3, 3}, {4, 2}}));
  EXPECT_EQ(Server::PlayerOf(2)->steamId, 4u);
  EXPECT_EQ(Server::PlayerOf(2)->id, 2);
  EXPECT_EQ(Server::PlayerOf(0)->username, "member0");
}

TEST_F(LobbyStart, TheEleventhMemberGetsNoSlot) {
  std::vector<uint64_t> accounts;
  for (uint64_t a = 0; a < 11; ++a) accounts.push_back(a);
  // Accounts 0 to 9 fill the ten slots, and account 10 is left out. From then on
  // FindAvailableLobbyId answers -1.
  auto& lobby = SeatLobby(accounts);
  EXPECT_EQ(SteamLobby::steamIdToClientId.count(10), 0u);
  EXPECT_EQ(lobby.FindAvailableLobbyId(), -1);
  lobby.RemovePlayerFromLobby(Member(10));  // not seated: ignored
  EXPECT_EQ(SteamLobby::steamIdToClientId.size(), 10u);
}

TEST_F(LobbyStart, NewSettingsFollowTheChoicesAndTheMemberCount) {
  struct Case {
    const char* what;
    int members;
    Mode mode;
    FF chosen;
    FF friendlyFire;
    GameSettings::Multiplayer multiplayer;
  };
  // Multiplayer is not a choice: it is off for one member and on for two. Versus turns friendly
  // fire on even where Off was chosen.
  const Case cases[] = {
      {"solo", 1, Mode::Survival, FF::Off, FF::Off, GameSettings::Multiplayer::Off},
      {"two members", 2, Mode::Creative, FF::On, FF::On, GameSettings::Multiplayer::On},
      {"versus forces friendly fire", 2, Mode::Versus, FF::Off, FF::On, GameSettings::Multiplayer::On},
  };
  for (const auto& c : cases) {
    std::vector<uint64_t> accounts;
    for (int m = 0; m < c.members; ++m) accounts.push_back(static_cast<uint64_t>(m));
    auto& lobby = SeatLobby(accounts);
    lobby.choices = {c.mode, c.chosen, GameSettings::Difficulty::Gamer, "42"};
    GameSettings s = lobby.MakeSettings();
    EXPECT_EQ(s.Seed, 42) << c.what;
    EXPECT_EQ(s.gameMode, c.mode) << c.what;
    EXPECT_EQ(s.friendlyFire, c.friendlyFire) << c.what;
    EXPECT_EQ(s.difficulty, GameSettings::Difficulty::Gamer) << c.what;
    EXPECT_EQ(s.gameLength, GameSettings::GameLength::Short) << c.what;
    EXPECT_EQ(s.multiplayer, c.multiplayer) << c.what;
  }
}

TEST_F(LobbyStart, ASoloStartIsHandledOnThisPeerBeforeStartGameReturns) {
  auto& lobby = SeatLobby({0});
  lobby.choices.seedText = "9";
  // StartGame hands the packet to the own client before it returns, so the watch has to be in
  // place by now.
  WatchClient(ServerPackets::startGame);

  lobby.StartGame(false);

  ASSERT_EQ(Handled(ServerPackets::startGame), 1u);
  Packet p(handled[static_cast<int32_t>(ServerPackets::startGame)][0]);
  EXPECT_EQ(p.ReadInt(), 0);  // the owner's slot
  EXPECT_EQ(SentSettings().Seed, 9);
  EXPECT_EQ(SentSettings().multiplayer, GameSettings::Multiplayer::Off);
  // With one member nothing may go out to the network.
  EXPECT_TRUE(relayed.empty());
  EXPECT_TRUE(LocalClient::serverOwner);
  EXPECT_EQ(LocalClient::serverHost, 0u);
  EXPECT_TRUE(lobby.started);
}

TEST_F(LobbyStart, ASoloMatchRunsFromTheStartToTheSpawnWithoutTheNetwork) {
  auto& lobby = SeatLobby({0});
  // Stands in for the start packet's handler: it begins loading and says so.
  LocalClient::packetHandlers.Add(static_cast<int32_t>(ServerPackets::startGame), [](Packet& p) {
    LocalClient::myId = p.ReadInt();
    ClientSend::StartedLoading();
  });
  WatchClient(ServerPackets::playerFinishedLoading);

  lobby.StartGame(false);
  // Already true here, because the handler above ran inside StartGame and its StartedLoading
  // reached the server in the same call.
  EXPECT_TRUE(Server::PlayerOf(0)->loading);
  Hub();  // the match scene is up and its island built
  // The only player is now loaded, so the server has nobody left to wait for and sends the players
  // into the game.
  ClientSend::PlayerFinishedLoading();

  EXPECT_EQ(Handled(ServerPackets::playerFinishedLoading), 1u);
  EXPECT_TRUE(Hub().playersSentIntoGame);
  EXPECT_EQ(Hub().spawnPositions.size(), 1u);
  EXPECT_TRUE(relayed.empty());
}

TEST_F(LobbyStart, EveryMemberGetsItsOwnStartPacket) {
  auto& lobby = SeatLobby({5, 6, 7});
  WatchClient(ServerPackets::startGame);
  lobby.StartGame(false);

  EXPECT_EQ(Handled(ServerPackets::startGame), 1u);
  // Accounts 5, 6 and 7 sit in slots 0, 1 and 2. The first is the host's own client and gets its
  // packet locally; the other two get theirs through the relay.
  for (auto [account, slot] : {std::pair<uint64_t, int32_t>{6, 1}, {7, 2}}) {
    auto frames = RelayedTo(account);
    ASSERT_EQ(frames.size(), 1u);
    Packet p(frames[0].info);
    // Relayed bytes have one int before the packet id. A packet in `handled` is already past both
    // and starts with the slot.
    p.ReadInt();
    EXPECT_EQ(p.ReadInt(), static_cast<int32_t>(ServerPackets::startGame));
    EXPECT_EQ(p.ReadInt(), slot);
  }
}

TEST_F(LobbyStart, AContinuedRunTakesItsSettingsFromTheSaveAndMultiplayerFromTheLobby) {
  auto& lobby = SeatLobby({0, 1});
  auto& runs = engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  // Continuing needs a loaded save, and without one the start throws.
  EXPECT_THROW(lobby.StartGame(true), std::logic_error);  // nothing loaded yet
  PlayerData saved;
  saved.seed = 31;
  saved.gameMode = GameSettings::GameMode::Creative;
  saved.difficulty = GameSettings::Difficulty::Easy;
  // Stores the save as XML under the key for 100, so that Load(100) finds it as it would a real
  // one.
  runtime().Service<engine::KeyValueStore>().SetString(PlayerDataManager::SaveKey(100), engine::WriteXml(saved));
  runs.Load(100);
  WatchClient(ServerPackets::startGame);
  lobby.StartGame(true);

  GameSettings sent = SentSettings();
  EXPECT_EQ(sent.Seed, 31);
  EXPECT_EQ(sent.gameMode, GameSettings::GameMode::Creative);
  // The save was never given a multiplayer value here; On comes from the two seated members.
  EXPECT_EQ(sent.multiplayer, GameSettings::Multiplayer::On);
}

TEST_F(LobbyStart, ADepartureDuringAMatchIsAnnouncedAndBeforeItIsNot) {
  auto& lobby = SeatLobby({0, 1, 2});
  BecomeHost();
  WatchClient(ServerPackets::playerDisconnect);

  // The match has not started, so the slot is freed without a packet.
  lobby.RemovePlayerFromLobby(Member(1));
  EXPECT_EQ(Handled(ServerPackets::playerDisconnect), 0u);

  lobby.StartGame(false);
  Hub();
  lobby.RemovePlayerFromLobby(Member(2));
  ASSERT_EQ(Handled(ServerPackets::playerDisconnect), 1u);
  Packet p(handled[static_cast<int32_t>(ServerPackets::playerDisconnect)][0]);
  EXPECT_EQ(p.ReadInt(), 2);
  EXPECT_FALSE(Server::PlayerOf(2));
  // Slots 1 and 2 are both free by now, and the lowest is offered first.
  EXPECT_EQ(lobby.FindAvailableLobbyId(), 1);
}

TEST_F(LobbyStart, ClosingForgetsTheSeatingButKeepsTheSlotTable) {
  auto& lobby = SeatLobby({0, 1});
  auto& button = engine::Object::Create("Start");
  lobby.startButton = button;
  lobby.CloseLobby();
  EXPECT_TRUE(SteamLobby::steamIdToClientId.empty());
  EXPECT_FALSE(button.ActiveSelf());
  // Only the map from accounts to slots is emptied; the player's record stays in the server's
  // table.
  EXPECT_TRUE(Server::PlayerOf(1));
  EXPECT_FALSE(lobby.started);
}

}  // namespace
}  // namespace borl
