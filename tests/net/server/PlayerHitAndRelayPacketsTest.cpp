// Hits on players, shrines, arrows, on-hit effects and the boat's steps: their bytes on the wire, what the host
// deals and counts, and the requests it drops.
#include <cmath>
#include <limits>

#include "core/match/GameManager.h"
#include "engine/scene/Component.h"
#include "items/Interactable.h"
#include "items/ItemsMatch.h"
#include "net/server/Player.h"

namespace borl {
namespace {

using test::ItemsMatch;
using test::NetTest;
using Bytes = Packet::Bytes;

constexpr uint64_t kHost = 100;
constexpr uint64_t kMe = 7;
constexpr uint64_t kClient = 11;

// Vectors are three little-endian floats: 1 is 00 00 80 3f, 2 is 00 00 00 40, -1 is 00 00 80 bf.
#define V_1_0_0 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0, 0
#define V_0_0_M1 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xbf
#define V_0_2_0 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0

class RelayPacketBytes : public NetTest {};

TEST_F(RelayPacketBytes, ClientPacketsAsTheHostReceivesThem) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  // The arrow's frame is the longest: 4 for the id + 2 x 12 for the vectors + 4 for the float + 4
  // for the item = 36 (0x24).
  const FrameCase cases[] = {
      {"22 shrineCombatStart", [] { ClientSend::StartCombatShrine(42); }, {0x08, 0, 0, 0, 22, 0, 0, 0, 42, 0, 0, 0}},
      {"28 shootArrow",
       [] {
         ClientSend::ShootArrow({1, 0, 0}, {0, 0, -1}, 2, 5);
       },
       {0x24, 0, 0, 0, 28, 0, 0, 0, V_1_0_0, V_0_0_M1, 0, 0, 0, 0x40, 5, 0, 0, 0}},
      {"30 spawnEffect",
       [] {
         ClientSend::SpawnEffect(0, {0, 2, 0});
       },
       {0x14, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, V_0_2_0}},
      {"34 shipUpdate (finish)",
       [] { ClientSend::SendShipStatus(3, 77); },
       {0x0c, 0, 0, 0, 34, 0, 0, 0, 3, 0, 0, 0, 77, 0, 0, 0}},
      {"34 shipUpdate (mark, no id)",
       [] { ClientSend::SendShipStatus(0, -1); },
       {0x0c, 0, 0, 0, 34, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
  };
  ExpectFrames(cases);
}

TEST_F(RelayPacketBytes, HostPacketsAsAClientReceivesThem) {
  SeatLobby({0, kClient});
  BecomeHost();
  // The host's arrow frame is the client's 36 bytes plus the shooter's slot, 40 (0x28). The effect
  // and ship writers also take one more argument than their frames show, and those stay at 20 and
  // 12 bytes.
  const FrameCase cases[] = {
      {"29 playerHit",
       [] {
         ServerSend::HitPlayer(0, 4, 0.5f, 0, 1, {1, 0, 0});
       },
       {0x24, 0, 0, 0, 29, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0x3f, 0, 0, 0, 0, 1, 0, 0, 0, V_1_0_0}},
      {"45 shootArrow",
       [] {
         ServerSend::ShootArrow({1, 0, 0}, {0, 0, -1}, 2, 5, 0);
       },
       {0x28, 0, 0, 0, 45, 0, 0, 0, V_1_0_0, V_0_0_M1, 0, 0, 0, 0x40, 5, 0, 0, 0, 0, 0, 0, 0}},
      {"50 spawnEffect",
       [] {
         ServerSend::SpawnEffect(0, {0, 2, 0}, 0);
       },
       {0x14, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, V_0_2_0}},
      {"56 shipUpdate",
       [] { ServerSend::SendShipUpdate(0, 3, 77); },
       {0x0c, 0, 0, 0, 56, 0, 0, 0, 3, 0, 0, 0, 77, 0, 0, 0}},
  };
  ExpectFrames(cases, kClient);
}

TEST(CalculateDamage, ArmourTakesOnePercentAPointAndTwoPercentAlwaysLands) {
  struct Case {
    float damage;
    float armor;
    int32_t dealt;
  };
  // A blow of 25 against 30 armour is 25 x 0.7 = 17.5, cut to 17. At 100 and at 150 armour the
  // floor of two percent holds: 50 x 0.02 = 1. Negative armour adds nothing, so 50 stays 50, and a
  // blow of 0 is not raised to 1.
  const Case cases[] = {{25, 30, 17}, {50, 100, 1}, {50, 150, 1}, {50, -20, 50}, {10, 0, 10}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(GameManager::CalculateDamage(c.damage, c.armor, 1, 0.5f), c.dealt) << c.damage << " " << c.armor;
  }
}

// A match of three slots (0 the host, 1 and 2 clients at accounts 10 and 20), each with an avatar.
class PlayerHits : public ItemsMatch {
 public:
  static constexpr uint64_t kSlot1 = 10;
  static constexpr uint64_t kSlot2 = 20;

  // StartMatch has to fill the slots before a test reads their records, and the clear comes last
  // so that it removes everything the setup sent.
  void SetUp() override {
    ItemsMatch::SetUp();
    StartMatch(3);
    BecomeHost();
    for (int32_t slot = 0; slot < 3; ++slot) GameManager::players[slot] = engine::Object::Create("Avatar");
    relayed.clear();
  }
  void TearDown() override {
    GameManager::players.clear();
    ItemsMatch::TearDown();
  }

  // When from equals hurt, the host takes the blow as a mob's, reported by its victim; otherwise
  // it is a player's hit and depends on friendly fire. The fixed 0.5 is not what the host passes
  // on: its answer carries the share of hit points it worked out itself.
  void Hit(int32_t from, int32_t damage, int32_t hurt, int32_t effect = 0, glm::vec3 pos = {1, 2, 3}) {
    Send(from, ClientPackets::playerHit, damage, hurt, 0.5f, effect, pos);
  }
  static Player& Record(int32_t slot) { return *Server::PlayerOf(slot); }
};

TEST_F(PlayerHits, AMobsHitIsScaledByTheDayThenByArmourAndCountsForTheOneHurt) {
  Hub().currentDay = 5;  // Easy: 0.35 + 1^1.33 = 1.35
  Record(1).totalArmor = 50;
  Hit(1, 20, 1);  // 20 x 1.35 = 27, half through the armour: 13

  // 13.5 is cut to 13, and 100 - 13 = 87, which the answer repeats as the share 0.87.
  EXPECT_EQ(Record(1).currentHp, 87);
  EXPECT_EQ(Record(1).stats["DamageTaken"], 13);
  auto answers = Relayed(kSlot2, ServerPackets::playerHit);
  ASSERT_EQ(answers.size(), 1u);
  // Relayed hands back the fields without length and id, so the first read is already the
  // attacker's slot.
  Packet fields(answers[0]);
  EXPECT_EQ(fields.ReadInt(), 1);   // the attacker is the hurt player itself
  EXPECT_EQ(fields.ReadInt(), 13);  // dealt
  EXPECT_FLOAT_EQ(fields.ReadFloat(), 0.87f);
  EXPECT_EQ(fields.ReadInt(), 1);                                   // hurt
  EXPECT_EQ(Relayed(kSlot1, ServerPackets::playerHit).size(), 1u);  // the hurt player learns it too
}

TEST_F(PlayerHits, APlayersHitNeedsFriendlyFireAndCountsForTheOneHurtNotTheAttacker) {
  Hit(1, 30, 2);
  EXPECT_EQ(Record(2).currentHp, Player::kFullHp);
  EXPECT_TRUE(Relayed(kSlot2, ServerPackets::playerHit).empty());

  GameManager::gameSettings.friendlyFire = GameSettings::FriendlyFire::On;
  Hit(1, 30, 2);
  // 70 rather than 40 shows that the first, refused blow took nothing.
  EXPECT_EQ(Record(2).currentHp, 70);
  EXPECT_EQ(Record(2).stats["DamageTaken"], 30);
  EXPECT_EQ(Record(1).stats["DamageTaken"], 0);
  EXPECT_EQ(Relayed(kSlot2, ServerPackets::playerHit).size(), 1u);
}

TEST_F(PlayerHits, HitsThatNameNoPlayerOrCannotBeAreDropped) {
  // NaN makes every ordered comparison false, so a test such as x > limit does not stop it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Hit(1, 20, 5);                  // a slot without a player
  Hit(1, -20, 1);                 // a blow that would heal
  Hit(1, 20, 1, 9);               // no such hit effect
  Hit(1, 20, 1, 0, {nan, 0, 0});  // nowhere
  Hit(4, 20, 4);                  // a sender without a record
  EXPECT_EQ(Record(1).currentHp, Player::kFullHp);
  // A refused hit must also send nothing. The hits on slots 4 and 5 can show up only here, as the
  // check above looks at slot 1.
  EXPECT_TRUE(relayed.empty());
}

TEST_F(PlayerHits, OnlyTheHostMayFinishTheBoatAndEveryStepSkipsItsSender) {
  WatchClient(ServerPackets::shipUpdate);
  // Step 3 is the finish: it needs slot 0 as its sender and a real id, while step 2 further down
  // passes from a client and with -1.
  Send(1, ClientPackets::shipUpdate, 3, 77);  // a client finishing the boat
  Send(0, ClientPackets::shipUpdate, 3, -1);  // a finish without its new id
  Send(1, ClientPackets::shipUpdate, 4, -1);  // no such step
  EXPECT_TRUE(relayed.empty());
  EXPECT_EQ(Handled(ServerPackets::shipUpdate), 0u);

  Send(0, ClientPackets::shipUpdate, 3, 77);
  EXPECT_EQ(Relayed(kSlot1, ServerPackets::shipUpdate).size(), 1u);
  EXPECT_EQ(Relayed(kSlot2, ServerPackets::shipUpdate).size(), 1u);
  EXPECT_EQ(Handled(ServerPackets::shipUpdate), 0u);  // the host took the step itself

  relayed.clear();
  Send(1, ClientPackets::shipUpdate, 2, -1);  // marking the gems keeps its -1
  EXPECT_TRUE(Relayed(kSlot1, ServerPackets::shipUpdate).empty());
  EXPECT_EQ(Relayed(kSlot2, ServerPackets::shipUpdate).size(), 1u);
  // Now a client is the sender, so the host's own client hears of the step. Clearing relayed did
  // not touch this count, so 1 also means that the finish above added nothing.
  EXPECT_EQ(Handled(ServerPackets::shipUpdate), 1u);
}

TEST_F(PlayerHits, ArrowsAndEffectsGoToEveryoneButTheirSenderAndUnknownOnesAreDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Has to be an item the match knows, since the host drops a shot with an unknown id, as with
  // 99999 below.
  const int32_t arrow = IdOf("Flint Arrow");
  Send(1, ClientPackets::shootArrow, glm::vec3(1, 2, 3), glm::vec3(0, 0, 1), 50.0f, arrow);
  EXPECT_TRUE(Relayed(kSlot1, ServerPackets::shootArrow).empty());
  ASSERT_EQ(Relayed(kSlot2, ServerPackets::shootArrow).size(), 1u);
  Packet fields(Relayed(kSlot2, ServerPackets::shootArrow)[0]);
  // These three reads only step over the two vectors and the float; the item and the shooter come
  // after them.
  fields.ReadVector3();
  fields.ReadVector3();
  fields.ReadFloat();
  EXPECT_EQ(fields.ReadInt(), arrow);
  EXPECT_EQ(fields.ReadInt(), 1);  // the shooter

  Send(1, ClientPackets::spawnEffect, 0, glm::vec3(1, 2, 3));
  EXPECT_TRUE(Relayed(kSlot1, ServerPackets::spawnEffect).empty());
  EXPECT_EQ(Relayed(kSlot2, ServerPackets::spawnEffect).size(), 1u);

  // Starts from an empty list, so that the check below sees only the three refused packets.
  relayed.clear();
  Send(1, ClientPackets::shootArrow, glm::vec3(1, 2, 3), glm::vec3(0, 0, 1), 50.0f, 99999);  // no such item
  Send(1, ClientPackets::shootArrow, glm::vec3(1, 2, 3), glm::vec3(0, 0, 1), nan, arrow);
  Send(1, ClientPackets::spawnEffect, -1, glm::vec3(1, 2, 3));
  EXPECT_TRUE(relayed.empty());
}

// An object that counts the steps the host runs on it.
class CountingShrine : public engine::Component, public Interactable {
 public:
  void Interact() override {}
  void LocalExecute() override { ++local; }
  void AllExecute() override { ++all; }
  // Keeps the slots in the order served, so that one comparison shows both who was served and how
  // often.
  void ServerExecute(int32_t fromClient) override { servedFor.push_back(fromClient); }
  void RemoveObject() override {}
  std::string GetName() override { return "shrine"; }
  bool IsStarted() override { return started; }

  // Set by the test and not by ServerExecute, so the shrine still counts as not started after the
  // first request. That is why slot 1 and then slot 0 are both served below.
  bool started = false;
  int local = 0;
  int all = 0;
  std::vector<int32_t> servedFor;
};

TEST_F(PlayerHits, AShrineStartsOnTheHostOnceAndOnlyTheHostsOwnPlayerRunsItsLocalStep) {
  constexpr int32_t kShrineId = 42;
  engine::Object& object = engine::Object::Create("Shrine");
  auto& shrine = object.Add<CountingShrine>();
  // The request carries only an id, so the shrine must be registered under 42 before the first
  // packet is sent.
  world->AddObject(kShrineId, object);

  Send(1, ClientPackets::shrineCombatStart, kShrineId);
  Send(1, ClientPackets::shrineCombatStart, kShrineId + 1);  // nothing there
  EXPECT_EQ(shrine.servedFor, std::vector<int32_t>{1});
  EXPECT_EQ(shrine.local, 0);
  EXPECT_EQ(shrine.all, 0);  // the shrine's own step tells the peers

  // For slot 0 the host runs LocalExecute as well as ServerExecute; the client's request ran
  // ServerExecute alone.
  Send(0, ClientPackets::shrineCombatStart, kShrineId);
  EXPECT_EQ(shrine.local, 1);
  shrine.started = true;
  Send(0, ClientPackets::shrineCombatStart, kShrineId);
  EXPECT_EQ(shrine.servedFor, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(shrine.local, 1);
}

}  // namespace
}  // namespace borl
