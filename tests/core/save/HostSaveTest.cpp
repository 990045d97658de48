// The host's side of a saved online run: one record per seated member in the online slot, and at the start of
// a continued run every other member's record sent to it, with a fresh copy of the host's for a seat the save
// does not hold. The host's own records of the members take what it saves and sends.
#include <gtest/gtest.h>

#include <string>

#include "core/save/PlayerDataManager.h"
#include "engine/system/KeyValueStore.h"
#include "items/ItemsMatch.h"
#include "net/protocol/PacketIds.h"
#include "net/protocol/PlayerDataPacket.h"
#include "net/server/Player.h"
#include "online/room/ServerGameConfig.h"
#include "player/PlayerManager.h"

namespace borl {
namespace {

using test::ItemsMatch;

class HostSave : public ItemsMatch {
 public:
  void SetUp() override {
    ItemsMatch::SetUp();
    ServerGameConfig::ins() = ServerGameConfig{};
    ServerGameConfig::ins().mRemoteMode = true;
    runs = &engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  }
  void TearDown() override {
    GameManager::players.clear();
    ServerGameConfig::ins() = ServerGameConfig{};
    ItemsMatch::TearDown();
  }

  /// A hosted match of `members` seats, each with its player.
  void Seat(int members) {
    StartMatch(members);
    BecomeHost();
    ServerGameConfig::ins().mPlayerNum = members;
    for (int32_t slot = 0; slot < members; ++slot) {
      engine::Object& object = engine::Object::Create("Player" + std::to_string(slot));
      object.Add<PlayerManager>().id = slot;
      GameManager::players[slot] = object;
    }
  }
  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }
  static Player& Record(int32_t slot) { return *Server::PlayerOf(slot); }

  /// The records that slot `slot` was sent in packets 103, in order; none for "no record".
  std::vector<std::optional<PlayerData>> SentTo(int32_t slot) {
    std::vector<std::optional<PlayerData>> records;
    for (const auto& r : RelayedTo(Record(slot).steamId)) {
      Packet frame(r.info);
      frame.ReadInt();  // length
      if (frame.ReadInt() != PacketId::PlayerReadGame) continue;
      records.push_back(PlayerDataPacket::Read(frame));
    }
    return records;
  }

  PlayerDataManager* runs = nullptr;
};

TEST_F(HostSave, AnOnlineSaveHoldsEverySeatedMemberByClientIdAndLeavesAnEmptySeatNil) {
  Seat(3);
  GameManager::gameSettings.Seed = 99;
  GameManager::gameSettings.difficulty = GameSettings::Difficulty::Gamer;
  // Member 1 has left; the room counts two, but member 2 still sits behind the gap.
  Server::clients.erase(1);
  ServerGameConfig::ins().mPlayerNum = 2;
  const int32_t rock = IdOf("Rock");
  Record(2).hp = 55;
  Record(2).bagList = std::vector<ItemData>{{3, rock, 4}};
  Record(2).powerups = {1, 2};
  Record(2).stats["Deaths"] = 2;
  runs->curData.deadList = std::vector<int32_t>{5, 6};
  runs->curData.boatRepairList = std::vector<int32_t>{1};

  const int slot = PlayerDataManager::OnlineSlot(ServerGameConfig::ins().mPlayerNum);
  ASSERT_EQ(slot, 1002);
  runs->SaveNetWork(slot);

  ASSERT_TRUE(Store().Has(PlayerDataManager::SaveTimeKey(slot)));
  EXPECT_NE(Store().GetString(PlayerDataManager::SaveTimeKey(slot)).find("困难难度"), std::string::npos);
  const std::string text = Store().GetString(PlayerDataManager::SaveKey(slot));
  EXPECT_NE(text.find("xsi:nil=\"true\""), std::string::npos) << text;
  auto saved = PlayerDataManager::Deserialize<PlayerNetData>(text);
  ASSERT_TRUE(saved && saved->players);
  const auto& players = *saved->players;
  ASSERT_EQ(players.size(), 3u);
  ASSERT_TRUE(players[0]);
  EXPECT_EQ(players[0]->seed, 99);
  EXPECT_EQ(players[0]->difficulty, GameSettings::Difficulty::Gamer);
  EXPECT_FALSE(players[1]) << "the seat of a member who left is empty";
  ASSERT_TRUE(players[2]);
  EXPECT_EQ(players[2]->hp, 55);
  EXPECT_EQ(players[2]->bagList, (std::vector<ItemData>{{3, rock, 4}}));
  EXPECT_EQ(players[2]->powerups, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(players[2]->Deaths, 2);
  EXPECT_EQ(players[2]->deadList, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(players[2]->boatRepairList, (std::vector<int32_t>{1}));
  EXPECT_EQ(players[2]->seed, 0) << "only the host's entry carries the match";

  // A continued run puts each member back at its own saved spot, and a stranger at its fallback.
  Store().Save();
  runs->LoadNetWork(slot);
  ASSERT_TRUE(runs->IsLoadGame());
  ASSERT_TRUE(runs->loadData);
  EXPECT_EQ(runs->loadData->seed, 99);
  EXPECT_EQ(runs->GetPlayerPosition(2, glm::vec3(7)), (*saved->players)[2]->position);
  EXPECT_EQ(runs->GetPlayerPosition(1, glm::vec3(7)), glm::vec3(7));
  EXPECT_EQ(runs->GetPlayerPosition(8, glm::vec3(7)), glm::vec3(7));
}

TEST_F(HostSave, AContinuedRunSendsEachMemberItsRecordAndANewcomerAFreshCopyOfTheHosts) {
  Seat(4);
  const int32_t rock = IdOf("Rock");
  PlayerData host;
  host.hp = 20;
  host.position = {1, 2, 3};
  host.bagList = std::vector<ItemData>{{0, rock, 9}};
  host.totalTime = 2.5f;
  host.buildList = std::vector<BuildData>{{0, IdOf("Wood Floor"), 500, 90, {4, 0, 4}}};
  PlayerData member = host;
  member.hp = 30;
  member.bagList = std::vector<ItemData>{{1, rock, 2}};
  member.Deaths = 4;
  // Saved by a version that knew more powerups: the record keeps one count per powerup of this registry.
  member.powerups = std::vector<int32_t>(items->allPowerups.size() + 2, 1);
  // The save holds two of the four seats.
  runs->loadNetData = PlayerNetData{std::vector<std::optional<PlayerData>>{host, member}};
  runs->loadData = host;
  runs->curLoadIndex = PlayerDataManager::OnlineSlot(4);
  relayed.clear();

  Hub().StartRoutine(runs->ReadPlayerData(std::nullopt));
  Advance(1);
  ASSERT_FALSE(runs->IsRestoring());

  auto one = SentTo(1);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_TRUE(one[0]);
  EXPECT_EQ(one[0]->hp, 30);
  EXPECT_EQ(one[0]->bagList, member.bagList);
  EXPECT_EQ(Record(1).hp, 30) << "the host's record holds what it sent";
  EXPECT_EQ(Record(1).bagList, member.bagList);
  EXPECT_EQ(Record(1).stats["Deaths"], 4);
  EXPECT_EQ(Record(1).powerups, std::vector<int32_t>(items->allPowerups.size(), 1));
  for (int32_t slot : {2, 3}) {
    auto sent = SentTo(slot);
    ASSERT_EQ(sent.size(), 1u) << slot;
    ASSERT_TRUE(sent[0]) << slot;
    EXPECT_EQ(sent[0]->hp, 100) << slot;
    EXPECT_EQ(sent[0]->hunger, 100) << slot;
    EXPECT_TRUE(sent[0]->bagList && sent[0]->bagList->empty()) << slot;
    EXPECT_EQ(sent[0]->Deaths, 0) << slot;
    EXPECT_EQ(sent[0]->position, host.position) << "a newcomer starts by the host";
    EXPECT_EQ(sent[0]->totalTime, host.totalTime);
    EXPECT_EQ(sent[0]->buildList, host.buildList) << "and sees the host's world";
    EXPECT_EQ(Record(slot).hp, 100) << slot;
  }
  EXPECT_TRUE(SentTo(0).empty()) << "the host restores itself";
  EXPECT_GT(ResourceManager::globalId, 500) << "the saved build's id is not drawn again";
}

TEST_F(HostSave, ARecordTooLargeForOneFrameIsLoggedAndTheOtherMembersStillGetTheirs) {
  Seat(3);
  PlayerData host;
  host.hp = 50;
  PlayerData big = host;
  big.hp = 10;
  big.buildList = std::vector<BuildData>(12000, BuildData{0, 1, 7, 0, {0, 0, 0}});
  runs->loadNetData = PlayerNetData{std::vector<std::optional<PlayerData>>{host, big, host}};
  runs->loadData = host;
  runs->curLoadIndex = PlayerDataManager::OnlineSlot(3);
  relayed.clear();

  Hub().StartRoutine(runs->ReadPlayerData(std::nullopt));
  Advance(1);
  ASSERT_FALSE(runs->IsRestoring());

  auto one = SentTo(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FALSE(one[0]) << "the member whose record does not fit starts afresh";
  EXPECT_TRUE(Logged("does not fit"));
  EXPECT_EQ(Record(1).hp, 100) << "the host's record starts afresh with the member";
  auto two = SentTo(2);
  ASSERT_EQ(two.size(), 1u);
  ASSERT_TRUE(two[0]);
  EXPECT_EQ(two[0]->hp, 50);
}

}  // namespace
}  // namespace borl
