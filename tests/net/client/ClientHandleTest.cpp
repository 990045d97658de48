// The client's handlers of the match-start packets: what they take in, and that a packet that is short or
// names no possible player changes nothing.
#include "net/client/ClientHandle.h"

#include "core/match/MatchTest.h"
#include "core/save/PlayerDataManager.h"
#include "net/protocol/PlayerDataPacket.h"

namespace borl {
namespace {

using test::MatchTest;
using Bytes = Packet::Bytes;

// Builds a start packet: slot, seed, settings, player count, then one slot and name per player.
// The announced count `n` and the number of `entries` written are separate arguments, so that a
// test can make them disagree.
Packet StartPacket(int32_t slot, int32_t seed, int32_t n, int32_t entries) {
  Packet p(static_cast<int32_t>(ServerPackets::startGame));
  p.Write(slot);
  // Only the seed varies here; a test tells by it which packet took effect.
  for (int32_t v : {seed, 2, 1, 2, 14, 1}) p.Write(v);
  p.Write(n);
  for (int32_t i = 0; i < entries; ++i) {
    p.Write(i);
    // The name is 6 bytes in UTF-8, so an entry takes 4 + 4 + 6 = 14 bytes and cutting 3 from the
    // end stops inside the last name.
    p.Write("玩家");
  }
  return p;
}

/// Runs a host packet through the client's dispatch, as a frame from the host arrives; false when dropped.
bool Deliver(Packet& written, size_t cutBytes = 0) {
  // WriteLength is not called: HandleFrame takes a frame that starts at the packet id. `cutBytes`
  // must not exceed the packet's size, or the subtraction wraps around.
  Bytes bytes = written.ToArray();
  bytes.resize(bytes.size() - cutBytes);
  Packet received(bytes);
  return LocalClient::HandleFrame(received);
}

// Makes this peer host and client at once, so that what the client sends in answer can be seen on
// the Server of the same process.
class ClientHandleTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // An empty builder is enough: the tests check only that the scene was loaded.
    runtime().RegisterScene(NetworkController::kMatchScene, [] {});
    SeatLobby({0});
    // Must follow SeatLobby, because BecomeHost copies SteamLobby::ownAccountId.
    BecomeHost();
    Controller();
  }
};

TEST_F(ClientHandleTest, AStartPacketSetsTheSlotAndSettingsLoadsTheMatchAndSaysSo) {
  auto p = StartPacket(0, 4242, 3, 3);
  ASSERT_TRUE(Deliver(p));
  EXPECT_EQ(LocalClient::myId, 0);
  EXPECT_TRUE(GameManager::hasSettings);
  EXPECT_EQ(GameManager::GetSeed(), 4242);
  EXPECT_EQ(GameManager::gameSettings.gameMode, GameSettings::GameMode::Creative);
  EXPECT_EQ(GameManager::gameSettings.difficulty, GameSettings::Difficulty::Gamer);
  EXPECT_EQ(GameManager::gameSettings.gameLength, GameSettings::GameLength::Long);
  EXPECT_EQ(GameManager::gameSettings.respawn, GameSettings::Respawn::OnNewDay);
  EXPECT_FALSE(GameManager::gameSettings.canSaveGame);
  auto& controller = *NetworkController::Instance;
  EXPECT_EQ(controller.nPlayers, 3);
  EXPECT_EQ(controller.playerNames, std::vector<std::string>(3, "玩家"));
  EXPECT_TRUE(controller.loading);
  EXPECT_TRUE(Server::PlayerOf(0)->loading);  // packet 33 reached the host
  EXPECT_TRUE(Logged("loading game scene, assigned id: 0"));
  // Slot, settings and the loading flag hold as soon as Deliver returns; the scene is looked at
  // only after 1.1 s of engine time.
  Advance(1.1f);
  EXPECT_EQ(runtime().SceneName(), NetworkController::kMatchScene);
}

// A peer that last played a run of its own joins another's lobby: once the match starts only the host may save.
TEST_F(ClientHandleTest, AStartPacketLeavesSavingToTheHost) {
  auto& runs = engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  for (bool host : {true, false}) {
    // Turns saving on again in each round, so the member's round does not start from what the
    // host's round left.
    runs.Load(PlayerDataManager::kNewRun);
    ASSERT_TRUE(runs.canSaveGame);
    LocalClient::serverOwner = host;
    // Any account other than the own one makes this peer a plain member.
    LocalClient::serverHost = host ? SteamLobby::ownAccountId : SteamLobby::ownAccountId + 1;
    // A start packet that comes during loading is ignored, so without this the second round would
    // test nothing.
    NetworkController::Instance->loading = false;
    auto p = StartPacket(host ? 0 : 1, 7, 2, 2);
    ASSERT_TRUE(Deliver(p));
    EXPECT_EQ(runs.canSaveGame, host) << (host ? "the host" : "a member");
  }
}

TEST_F(ClientHandleTest, AStartPacketWhileLoadingChangesNothing) {
  auto first = StartPacket(0, 1, 1, 1);
  Deliver(first);
  // Cleared by hand, so that a second loading notice would show up as true again.
  Server::PlayerOf(0)->loading = false;
  auto again = StartPacket(3, 2, 2, 2);
  // Ignored is not the same as dropped: the packet is well formed, so the dispatch still reports
  // true.
  EXPECT_TRUE(Deliver(again));
  EXPECT_EQ(LocalClient::myId, 0);
  EXPECT_EQ(GameManager::GetSeed(), 1);
  EXPECT_EQ(NetworkController::Instance->playerNames.size(), 1u);
  EXPECT_FALSE(Server::PlayerOf(0)->loading);  // no second packet 33
}

TEST_F(ClientHandleTest, ABadStartPacketIsDroppedWhole) {
  struct Case {
    const char* what;
    Packet packet;
    size_t cut;
  };
  // The rows run on one fixture without a reset. That works only because each leaves no trace: had
  // one set `loading`, the next packet would be ignored and Deliver would return true.
  Case cases[] = {
      {"slot past the table", StartPacket(10, 9, 1, 1), 0},
      {"negative slot", StartPacket(-1, 9, 1, 1), 0},
      {"eleven players", StartPacket(0, 9, 11, 11), 0},
      {"negative count", StartPacket(0, 9, -1, 0), 0},
      {"more players than entries", StartPacket(0, 9, 3, 2), 0},
      {"an entry with a bad slot",
       [] {
         // The count of 1 is met by the entry added by hand, so slot 12 is the only thing wrong
         // with this packet.
         Packet p = StartPacket(0, 9, 1, 0);
         p.Write(int32_t{12});
         p.Write("玩家");
         return p;
       }(),
       0},
      {"cut inside a name", StartPacket(0, 9, 2, 2), 3},
  };
  for (auto& c : cases) {
    EXPECT_FALSE(Deliver(c.packet, c.cut)) << c.what;
    EXPECT_FALSE(GameManager::hasSettings) << c.what;
    EXPECT_FALSE(NetworkController::Instance->loading) << c.what;
    EXPECT_FALSE(Server::PlayerOf(0)->loading) << c.what;
  }
}

TEST_F(ClientHandleTest, ALoadedNoticeTicksTheRowAndABadOneIsDropped) {
  // Two names are set before the cover takes its first step, so that a row for slot 1 exists when
  // its notice comes.
  NetworkController::Instance->playerNames = {"a", "b"};
  auto& cover = Cover();
  Step();
  for (int32_t id : {1, -1, 10}) {
    Packet p(static_cast<int32_t>(ServerPackets::playerFinishedLoading));
    p.Write(id);
    EXPECT_EQ(Deliver(p), id == 1) << id;
  }
  EXPECT_EQ(cover.Rows()[1]->status->text, LoadingScreen::kReadyText);
  // Exactly one tick: neither -1 nor 10 may have marked another player.
  EXPECT_EQ(std::count(cover.players.begin(), cover.players.end(), true), 1);
}

TEST_F(ClientHandleTest, ABadSpawnPacketCreatesNothing) {
  GameManager::UseSettings({});
  auto& hub = engine::Object::Create("GameManager").Add<GameManager>();
  auto spawn = [](int32_t id, glm::vec3 position, float yaw) {
    Packet p(static_cast<int32_t>(ServerPackets::spawnPlayer));
    p.Write(id);
    p.Write("玩家");
    p.Write(glm::vec3(1));
    p.Write(position);
    p.Write(yaw);
    return p;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Ids outside the table come first, then numbers that are not finite, one in the position and
  // one in the yaw.
  Packet bad[] = {spawn(10, glm::vec3(0), 0), spawn(-3, glm::vec3(0), 0), spawn(0, glm::vec3(nan), 0),
                  spawn(0, glm::vec3(0), std::numeric_limits<float>::infinity())};
  for (auto& p : bad) EXPECT_FALSE(Deliver(p));
  auto cut = spawn(0, glm::vec3(0), 0);
  // The yaw is the last field, so this cut leaves everything before it readable. The player may
  // therefore be created only after the final read has succeeded.
  EXPECT_FALSE(Deliver(cut, 2));
  EXPECT_TRUE(GameManager::players.empty());
  EXPECT_FALSE(hub.entered);
}

TEST_F(ClientHandleTest, AShortSavedStateChangesNothing) {
  GameManager::UseSettings({});
  engine::Object::Create("GameManager").Add<GameManager>();
  PlayerData data;
  data.bagList = std::vector<ItemData>{{1, 1, 1}};
  Packet p(PacketId::PlayerReadGame);
  PlayerDataPacket::Write(p, data);
  EXPECT_FALSE(Deliver(p, 4));
  EXPECT_FALSE(ServerGameConfig::ins().mReadGame);
  EXPECT_FALSE(ServerGameConfig::ins().mPlayerData);
  // The same data uncut is accepted, which shows that the missing 4 bytes alone caused the drop.
  Packet whole(PacketId::PlayerReadGame);
  PlayerDataPacket::Write(whole, data);
  EXPECT_TRUE(Deliver(whole));
  EXPECT_TRUE(ServerGameConfig::ins().mReadGame);
  EXPECT_EQ(ServerGameConfig::ins().mPlayerData->bagList, data.bagList);
}

}  // namespace
}  // namespace borl
