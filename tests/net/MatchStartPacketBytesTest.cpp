// The spawn, save-request and saved-state packets on the wire, byte for byte, as the relay carries them to a
// client; and the saved state read back from them.
#include "net/NetTest.h"
#include "net/protocol/PlayerDataPacket.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

// Checks the packets that bring a client into a match: the spawn, the request to save and the
// saved state. The host sends to slot 1 and the relayed frame is compared byte for byte. The saved
// state is also written and read directly through PlayerDataPacket, first as a round trip and then
// with a falsified count. One shared sample state feeds both the frame test and the round trip, so
// a change to it affects both.
constexpr uint64_t kClient = 11;  // slot 1 of the host's lobby

// "玩家" in UTF-8.
#define PLAYER_NAME 0xe7, 0x8e, 0xa9, 0xe5, 0xae, 0xb6

class MatchStartPacketBytes : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    SeatLobby({0, kClient});
    BecomeHost();
  }
  // Expects exactly one frame for the client. The check is not fatal, so an empty result is
  // returned when nothing was sent; this avoids indexing an empty list and lets the caller's
  // comparison fail as well.
  Bytes SentToClient() {
    auto frames = RelayedTo(kClient);
    EXPECT_EQ(frames.size(), 1u);
    return frames.empty() ? Bytes{} : frames[0].info;
  }
};

TEST_F(MatchStartPacketBytes, SpawnCarriesTheNameTheColourWithoutAlphaThePlaceAndTheYaw) {
  auto player = Server::PlayerOf(1);
  player->username = "Mia";
  player->color = glm::vec4(1, 0, 0.5f, 0.25f);
  player->yOrientation = 90;
  ServerSend::SpawnPlayer(1, *player, glm::vec3(2, -1, 0.25f));

  // The length is 4 + 4 + (4 + 3) + 12 + 12 + 4 = 43 (0x2b). The colour sends 1, 0 and 0.5 and
  // leaves out the alpha; the 0.25 further on (00 00 80 3e) is the z of the place.
  const Bytes frame = {0x2b, 0,   0,    0,    0x02, 0,    0,    0,    0x01, 0, 0,    0,    0x03, 0, 0,    0,
                       'M',  'i', 'a',  0,    0,    0x80, 0x3f, 0,    0,    0, 0,    0,    0,    0, 0x3f,  // the colour
                       0,    0,   0,    0x40, 0,    0,    0x80, 0xbf, 0,    0, 0x80, 0x3e,                 // the place
                       0,    0,   0xb4, 0x42};
  EXPECT_EQ(SentToClient(), frame);
}

TEST_F(MatchStartPacketBytes, ASpawnOfAPlayerWithoutANameCarriesTheCommonName) {
  auto player = Server::PlayerOf(1);
  player->username.clear();
  player->color = glm::vec4(1, 0, 0.5f, 0.25f);
  player->yOrientation = 90;
  ServerSend::SpawnPlayer(1, *player, glm::vec3(2, -1, 0.25f));

  // Three bytes longer than the frame for "Mia", 0x2e against 0x2b, because the two characters of
  // the common name take six bytes in UTF-8.
  const Bytes frame = {0x2e, 0,           0,    0, 0x02, 0,    0,    0, 0x01, 0,    0,    0, 0x06, 0,    0,
                       0,    PLAYER_NAME, 0,    0, 0x80, 0x3f, 0,    0, 0,    0,    0,    0, 0,    0x3f, 0,
                       0,    0,           0x40, 0, 0,    0x80, 0xbf, 0, 0,    0x80, 0x3e, 0, 0,    0xb4, 0x42};
  EXPECT_EQ(SentToClient(), frame);
  // Sending a spawn also stores the place in the player, so the call is not a pure send.
  EXPECT_EQ(player->pos, glm::vec3(2, -1, 0.25f));
}

TEST_F(MatchStartPacketBytes, TheSaveRequestHasNoFieldsAndReachesEverySlot) {
  // Has to be set before the send, as the packet must be recorded in handled when it arrives.
  WatchClient(static_cast<ServerPackets>(PacketId::PlayerSaveGame));
  ServerSend::PlayerSaveGame();
  EXPECT_EQ(SentToClient(), (Bytes{0x04, 0, 0, 0, 0x66, 0, 0, 0}));
  EXPECT_EQ(handled[PacketId::PlayerSaveGame].size(), 1u);
}

TEST_F(MatchStartPacketBytes, NoSavedStateIsOneZero) {
  ServerSend::PlayerReadGame(1, std::nullopt);
  // The field after the id is an int32 flag: 0 means that no state follows, 1 that the fields and
  // lists come next.
  EXPECT_EQ(SentToClient(), (Bytes{0x08, 0, 0, 0, 0x67, 0, 0, 0, 0, 0, 0, 0}));
}

// The scalars and list entries differ enough for a swapped pair of fields to show up in the frame.
// The powerups are left unset, which matters in the round trip below.
PlayerData TwoCellsOneRepairOneChest() {
  PlayerData d;
  d.position = {1, 2, 3};
  d.hp = 100;
  d.draculaStacks = 2;
  d.shield = 0.5f;
  d.hunger = 50;
  d.stamina = 25;
  d.curTime = 0.25f;
  d.totalTime = 3;
  d.adTimes = 1;
  d.Deaths = 4;
  d.boatState = 2;
  d.bagList = std::vector<ItemData>{{0, 5, 10}, {3, 7, 1}};
  d.deadList = std::vector<int32_t>{};
  d.boatRepairList = std::vector<int32_t>{42};
  d.buildList = std::vector<BuildData>{};
  d.chestList = std::vector<ChestData>{{10000, std::vector<ItemData>{{0, 1, 2}, {1, 3, 4}, {2, 5, 6}}}};
  return d;
}

TEST_F(MatchStartPacketBytes, ASavedStateCarriesItsFieldsAndListsInTableOrder) {
  ServerSend::PlayerReadGame(1, TwoCellsOneRepairOneChest());
  // The item registry knows no powerups yet, so no counts stand between the bag and the dead objects.
  ASSERT_EQ(PlayerDataPacket::PowerupCount(), 0u);
  // The length is 4 (id) + 4 (flag) + 12 (position) + 40 (ten scalars) + 28 (bag) + 4 (dead) + 8
  // (repairs) + 4 (builds) + 48 (chests) = 152, or 0x98. A new field shifts everything after it,
  // so reader and writer have to change together.
  const Bytes frame = {
      0x98, 0, 0,    0,    0x67, 0,    0,    0,                          // length, id
      0x01, 0, 0,    0,                                                  // flag
      0,    0, 0x80, 0x3f, 0,    0,    0,    0x40, 0,    0, 0x40, 0x40,  // position
      0,    0, 0xc8, 0x42, 0x02, 0,    0,    0,    0,    0, 0,    0x3f,  // hp, draculaStacks, shield
      0,    0, 0x48, 0x42, 0,    0,    0xc8, 0x41,                       // hunger, stamina
      0,    0, 0x80, 0x3e, 0,    0,    0x40, 0x40,                       // curTime, totalTime
      0x01, 0, 0,    0,    0x04, 0,    0,    0,    0x02, 0, 0,    0,     // adTimes, Deaths, boatState
      0x02, 0, 0,    0,                                                  // two bag cells
      0,    0, 0,    0,    0x05, 0,    0,    0,    0x0a, 0, 0,    0,     //
      0x03, 0, 0,    0,    0x07, 0,    0,    0,    0x01, 0, 0,    0,     //
      0,    0, 0,    0,                                                  // no dead objects
      0x01, 0, 0,    0,    0x2a, 0,    0,    0,                          // one repair
      0,    0, 0,    0,                                                  // no builds
      0x01, 0, 0,    0,    0x10, 0x27, 0,    0,    0x03, 0, 0,    0,     // one chest, id 10000, three cells
      0,    0, 0,    0,    0x01, 0,    0,    0,    0x02, 0, 0,    0,     //
      0x01, 0, 0,    0,    0x03, 0,    0,    0,    0x04, 0, 0,    0,     //
      0x02, 0, 0,    0,    0x05, 0,    0,    0,    0x06, 0, 0,    0,     //
  };
  EXPECT_EQ(SentToClient(), frame);
}

TEST_F(MatchStartPacketBytes, ASavedStateReadsBackAsItWasWrittenWithTheFieldsNotCarriedAtTheirDefaults) {
  PlayerData d = TwoCellsOneRepairOneChest();
  // The sample has no builds, so two are added here to carry that record's layout through the
  // round trip, including a fraction and a negative angle.
  d.buildList = std::vector<BuildData>{{1, 30, 77, 45.5f, {4, 5, 6}}, {2, 31, 78, -90, {7, 8, 9}}};
  d.seed = 99;  // not carried
  d.gameMode = GameSettings::GameMode::Creative;
  Packet written(PacketId::PlayerReadGame);
  PlayerDataPacket::Write(written, d);
  Packet p(written.ToArray());
  // Skips the packet id. The bytes from ToArray have no length prefix, unlike the relayed frames
  // above.
  p.ReadInt();
  auto read = PlayerDataPacket::Read(p);

  ASSERT_TRUE(read);
  PlayerData expected = d;
  expected.seed = 0;
  expected.gameMode = GameSettings::GameMode::Survival;
  // The reader yields an empty list for the powerups that the sample left unset, so the expected
  // value has to be adjusted before the comparison.
  expected.powerups = std::vector<int32_t>{};
  EXPECT_EQ(*read, expected);
  // Nothing may be left over, which shows that Read takes exactly as many bytes as Write produced.
  EXPECT_EQ(p.UnreadLength(), 0);
}

TEST_F(MatchStartPacketBytes, ACountThatCannotFitThePacketIsRefused) {
  // The three counts fail in different ways: -1 is negative, 2 is small but needs 24 bytes of
  // cells where only the four other list counts (16 bytes) follow, and 1 << 30 cells of 12 bytes
  // come to 3 * 2^32 bytes, which wraps to 0 in 32-bit arithmetic.
  for (int32_t lie : {-1, 2, 1 << 30}) {
    Packet p(PacketId::PlayerReadGame);
    PlayerDataPacket::Write(p, PlayerData{});
    Bytes bytes = p.ToArray();
    // The bag count sits after id, flag, position and ten scalars.
    size_t at = 4 + 4 + 12 + 40;
    std::memcpy(bytes.data() + at, &lie, 4);
    Packet read(bytes);
    read.ReadInt();
    EXPECT_THROW(PlayerDataPacket::Read(read), PacketReadError) << lie;
  }
}

}  // namespace
}  // namespace borl
