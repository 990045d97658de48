// The mob packets on the wire, the rule that a packet naming no mob, type, attack or player changes nothing, and
// a mob that players beat to death: the host rolls its loot and forgets it, and a client that replays the host's
// packets sees it appear, take the same hits, drop the same loot and leave its registry; a mob that falls to
// another mob's blow is nobody's kill.
#include <gtest/gtest.h>

#include "combat/damage/HitboxDamage.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "content/items/MatchItems.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemManager.h"
#include "net/NetTest.h"
#include "net/server/ServerHandle.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

constexpr uint64_t kClient = 11;  // slot 1 of the host's lobby
constexpr int32_t kCow = 0;       // the rows of the mob table
constexpr int32_t kGoblin = 1;

class MobPackets : public NetTest {
 public:
  void SetUp() override {
    NetTest::SetUp();
    WorldLayers::Name();
  }
  void TearDown() override {
    GameManager::players.clear();
    NetTest::TearDown();
  }

  /// The registry and the type table of a match scene, as the match builds them.
  void BuildMobsOfScene() {
    engine::Object::Instantiate([](engine::Object& root) { root.Add<MobManager>(); });
    engine::Object::Instantiate(
        [](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
    if (!ItemManager::Instance) engine::Object::Create("ItemManager").Add<ItemManager>();
    ItemManager::Instance->dropItem = content::MakeDroppedItem;
  }
  void StartHostMatch() {
    SeatLobby({0, kClient}).StartGame(false);
    BecomeHost();
    Hub();
    Step();  // the hub starts its test match, with the host's own player record
    BuildMobsOfScene();
    relayed.clear();
  }
  void From(int32_t from, ClientPackets id, const std::function<void(Packet&)>& fields) {
    Packet p(static_cast<int32_t>(id));
    fields(p);
    Packet received(p.ToArray());
    Server::HandleFrame(from, received);
  }
  void HitMob(int32_t from, int32_t mobId, int32_t damage, int32_t effect = 0, int32_t type = 0) {
    From(from, ClientPackets::playerDamageMob, [&](Packet& p) {
      p.Write(mobId);
      p.Write(damage);
      p.Write(1.0f);
      p.Write(effect);
      p.Write(glm::vec3(0, 1, 0));
      p.Write(type);
    });
  }
  /// Hands one frame as the relay delivered it (its length first) to this peer's client handlers.
  static void Deliver(const Bytes& frame) {
    Packet p(frame);
    p.ReadInt();
    LocalClient::HandleFrame(p);
  }
  static int32_t IdOf(const Bytes& frame) {
    Packet p(frame);
    p.ReadInt();
    return p.ReadInt();
  }
  static Mob* MobOf(int32_t id) { return MobManager::Instance ? MobManager::Instance->Find(id) : nullptr; }
};

TEST_F(MobPackets, HostPacketsAsAClientReceivesThem) {
  SeatLobby({0, kClient});
  BecomeHost();
  // Vectors are three little-endian floats: 1 is 00 00 80 3f, 2 is 00 00 00 40, -1 is 00 00 80 bf, 1.5 00 00 c0 3f.
  const FrameCase cases[] = {
      {"30 mobSpawn",
       [] { ServerSend::MobSpawn(glm::vec3(1, 2, -1), 2, 7, 1.5f, 1, -1); },
       {0x24, 0, 0, 0, 0x1e, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0,    0x40, 0,    0,    0x80, 0xbf,
        0x02, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0xc0, 0x3f, 0, 0, 0x80, 0x3f, 0xff, 0xff, 0xff, 0xff}},
      {"31 mobMove",
       [] { ServerSend::MobMove(3, glm::vec3(2, 0, 1)); },
       {0x14, 0, 0, 0, 0x1f, 0, 0, 0, 0x03, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0x80, 0x3f}},
      {"32 mobSetDestination",
       [] { ServerSend::MobSetDestination(4, glm::vec3(-1, 0, 0)); },
       {0x14, 0, 0, 0, 0x20, 0, 0, 0, 0x04, 0, 0, 0, 0, 0, 0x80, 0xbf, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"33 mobAttack", [] { ServerSend::MobAttack(5, 1, 2); }, {0x10, 0, 0,    0, 0x21, 0, 0,    0, 0x05, 0,
                                                                0,    0, 0x01, 0, 0,    0, 0x02, 0, 0,    0}},
      {"34 playerDamageMob",
       [] { ServerSend::PlayerHitMob(1, 6, 40, 4, glm::vec3(1, 0, 0), 0); },
       {0x24, 0, 0, 0, 0x22, 0, 0,    0,    0x01, 0, 0, 0, 0x06, 0, 0, 0, 0x28, 0, 0, 0,
        0x04, 0, 0, 0, 0,    0, 0x80, 0x3f, 0,    0, 0, 0, 0,    0, 0, 0, 0,    0, 0, 0}},
      {"49 knockbackMob",
       [] { ServerSend::KnockbackMob(8, glm::vec3(0, 0, 1)); },
       {0x14, 0, 0, 0, 0x31, 0, 0, 0, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3f}},
      {"47 mobProjectile",
       [] { ServerSend::MobSpawnProjectile(glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), 2, 103, 4); },
       {0x28, 0, 0, 0, 0x2f, 0, 0, 0, 0,    0,    0x80, 0x3f, 0, 0,    0,    0, 0, 0, 0,    0, 0, 0,
        0,    0, 0, 0, 0,    0, 0, 0, 0x80, 0xbf, 0,    0,    0, 0x40, 0x67, 0, 0, 0, 0x04, 0, 0, 0}},
      {"55 setTarget",
       [] { ServerSend::SendMobTarget(9, -1); },
       {0x0c, 0, 0, 0, 0x37, 0, 0, 0, 0x09, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
  };
  ExpectFrames(cases, kClient);
}

TEST_F(MobPackets, AClientDropsMobPacketsThatNameNothingItKnows) {
  SeatLobby({0, kClient});
  LocalClient::myId = 1;
  Hub();
  BuildMobsOfScene();
  auto spawn = [](int32_t type, int32_t id, float multiplier, int32_t guardian) {
    Packet p(static_cast<int32_t>(ServerPackets::mobSpawn));
    p.Write(glm::vec3(0));
    p.Write(type);
    p.Write(id);
    p.Write(multiplier);
    p.Write(1.0f);
    p.Write(guardian);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  spawn(99, 1, 1, -1);    // no such type
  spawn(-1, 1, 1, -1);    // nor this
  spawn(kCow, 1, 0, -1);  // a strength of nothing
  spawn(kCow, 1, 1, 42);  // no such guardian
  EXPECT_TRUE(MobManager::Instance->mobs.empty());
  spawn(kGoblin, 1, 1, -1);
  ASSERT_NE(MobOf(1), nullptr);
  spawn(kCow, 1, 1, -1);  // the id is taken: the goblin stays
  EXPECT_EQ(MobManager::Instance->mobs.size(), 1u);
  EXPECT_EQ(MobOf(1)->mobType->name, "Goblin");

  auto attack = [](int32_t id, int32_t target, int32_t index) {
    Packet p(static_cast<int32_t>(ServerPackets::mobAttack));
    p.Write(id);
    p.Write(target);
    p.Write(index);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  attack(1, -1, 3);  // the goblin has one attack
  attack(1, 5, 0);   // nobody plays in slot 5
  attack(2, -1, 0);  // no mob 2
  EXPECT_FALSE(MobOf(1)->attacking);
  attack(1, -1, 0);
  EXPECT_TRUE(MobOf(1)->attacking);
}

TEST_F(MobPackets, TheHostDropsHitsOnMobsItCannotApply) {
  StartHostMatch();
  Mob* goblin = MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), kGoblin, glm::vec3(0), 1, 1,
                                                        Mob::BossType::None, -1);
  ASSERT_NE(goblin, nullptr);
  Step();  // the goblin starts: its hit points follow the day curve
  int32_t full = goblin->hitable->hp;
  EXPECT_EQ(full, goblin->hitable->maxHp);
  relayed.clear();
  struct Case {
    const char* what;
    int32_t from, mobId, damage, effect, type;
  };
  const Case cases[] = {
      {"no such mob", 1, 5, 10, 0, 0},
      {"a blow that heals", 1, 0, -10, 0, 0},
      {"an unknown hit effect", 1, 0, 10, 9, 0},
      {"an unknown weapon type", 1, 0, 10, 0, 5},
      {"a slot without a player", 4, 0, 10, 0, 0},
  };
  for (const auto& c : cases) {
    HitMob(c.from, c.mobId, c.damage, c.effect, c.type);
    EXPECT_EQ(goblin->hitable->hp, full) << c.what;
  }
  EXPECT_TRUE(RelayedTo(kClient).empty());
}

TEST_F(MobPackets, AMobBeatenToDeathDropsItsLootAndLeavesTheRegistryOnHostAndClient) {
  StartHostMatch();
  Mob* cow = MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), kCow, glm::vec3(10, 0, 0), 1, 1,
                                                     Mob::BossType::None, -1);
  ASSERT_NE(cow, nullptr);
  Step();
  int32_t maxHp = cow->hitable->maxHp;
  size_t pickupsBefore = ItemManager::Instance->list.size();
  // Slot 1 stands at the origin, west of the cow.
  engine::Object& attacker = engine::Object::Create("Avatar1");
  GameManager::players[1] = attacker;

  HitMob(1, 0, maxHp / 2);  // half its hit points: far past the knock-back threshold
  EXPECT_EQ(cow->hitable->hp, maxHp - maxHp / 2);
  EXPECT_TRUE(cow->knocked);  // the knock-back reaches the host's own copy through its own client
  HitMob(1, 0, maxHp);        // the killing blow
  EXPECT_EQ(MobManager::Instance->mobs.count(0), 0u);
  EXPECT_GT(ItemManager::Instance->list.size(), pickupsBefore);
  EXPECT_EQ(Server::PlayerOf(1)->stats["Kills"], 1);
  HitMob(1, 0, 10);  // a blow on the dead cow is dropped
  Step();
  EXPECT_EQ(MobOf(0), nullptr);

  // What the client got, in order: the spawn, the knock-back and the first hit, the loot and the killing hit.
  std::vector<Bytes> frames;
  for (const auto& r : RelayedTo(kClient)) frames.push_back(r.info);
  ASSERT_GE(frames.size(), 4u);
  EXPECT_EQ(IdOf(frames.front()), static_cast<int32_t>(ServerPackets::mobSpawn));
  EXPECT_EQ(IdOf(frames.back()), static_cast<int32_t>(ServerPackets::playerDamageMob));
  size_t drops = 0;
  for (const auto& f : frames) drops += IdOf(f) == static_cast<int32_t>(ServerPackets::dropItemAtPosition);
  EXPECT_GT(drops, 0u);

  // The same process becomes the client of slot 1 in a fresh scene, and replays what the host sent.
  for (auto* registry : runtime().FindAll<MobManager>(true)) registry->GetObject().Destroy();
  for (auto* spawner : runtime().FindAll<MobSpawner>(true)) spawner->GetObject().Destroy();
  ItemManager::Instance->GetObject().Destroy();
  Step();
  LocalClient::serverOwner = false;
  LocalClient::myId = 1;
  BuildMobsOfScene();
  Step();
  Deliver(frames[0]);
  Mob* copy = MobOf(0);
  ASSERT_NE(copy, nullptr);
  Step();
  EXPECT_EQ(copy->hitable->maxHp, maxHp);
  for (size_t i = 1; i < frames.size(); ++i) {
    Deliver(frames[i]);
    if (i + 1 < frames.size()) {
      ASSERT_NE(MobOf(0), nullptr) << "frame " << i;
    }
  }
  EXPECT_EQ(MobManager::Instance->mobs.count(0), 0u);
  EXPECT_EQ(ItemManager::Instance->list.size(), drops);
  Step();
  EXPECT_TRUE(runtime().FindAll<Mob>(true).empty());
}

TEST_F(MobPackets, AMobsBlowFellsAnotherMobButIsNoPlayersKill) {
  StartHostMatch();
  // The host's own player carries the kill bonus, so a kill credited to it would raise its stacks.
  for (const auto& powerup : PowerupTable::Get().All()) PowerupInventory::powerupIds[powerup->name] = powerup->id;
  auto& powerups = engine::Object::Create("Powerups").Add<PowerupInventory>();
  auto& vitals = engine::Object::Create("Vitals").Add<PlayerStatus>();
  Mob* goblin = MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), kGoblin, glm::vec3(0), 1, 1,
                                                        Mob::BossType::None, -1);
  Mob* cow = MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), kCow, glm::vec3(3, 0, 0), 1, 1,
                                                     Mob::BossType::None, -1);
  Mob* other = MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), kCow, glm::vec3(-30, 0, 0), 1, 1,
                                                       Mob::BossType::None, -1);
  ASSERT_TRUE(goblin && cow && other);
  Step();
  powerups.AddPowerup(PowerupInventory::powerupIds.at("Dracula"), 1);
  const int32_t cowId = cow->GetId();
  auto* cowBody = cow->GetObject().GetInChildren<engine::Collider>();
  ASSERT_NE(cowBody, nullptr);
  size_t pickupsBefore = ItemManager::Instance->list.size();
  auto host = Server::PlayerOf(0);
  ASSERT_TRUE(host);

  // The goblin's blow lands on the cow, far past what it can take.
  engine::Object& fx = engine::Object::Instantiate(
      [&](engine::Object& o) {
        o.Add<engine::SphereCollider>().SetTrigger(true);
        auto& blow = o.Add<HitboxDamage>();
        blow.baseDamage = cow->hitable->maxHp * 10;
        blow.owner = goblin->GetObject();
      },
      glm::vec3(3, 0, 0));
  fx.Get<HitboxDamage>()->OnTriggerEnter(*cowBody);
  EXPECT_EQ(MobManager::Instance->mobs.count(cowId), 0u) << "a mob's blow still kills another mob";
  EXPECT_GT(ItemManager::Instance->list.size(), pickupsBefore) << "and its loot drops";
  EXPECT_EQ(host->stats["Kills"], 0);
  EXPECT_EQ(host->stats["DamageDone"], 0);
  EXPECT_EQ(vitals.draculaStacks, 0) << "no kill bonus for a kill the player never dealt";
  std::vector<Bytes> hits;
  for (const auto& r : RelayedTo(kClient)) {
    if (IdOf(r.info) == static_cast<int32_t>(ServerPackets::playerDamageMob)) hits.push_back(r.info);
  }
  ASSERT_EQ(hits.size(), 1u);
  Packet told(hits[0]);
  told.ReadInt();  // the length
  told.ReadInt();  // the id
  EXPECT_EQ(told.ReadInt(), ServerHandle::kNoAttacker) << "the others are told that no player dealt it";
  EXPECT_EQ(told.ReadInt(), cowId);

  // The host player's own killing blow is the player's.
  HitMob(0, other->GetId(), other->hitable->maxHp * 10);
  EXPECT_EQ(host->stats["Kills"], 1);
  EXPECT_GT(host->stats["DamageDone"], 0);
  EXPECT_GT(vitals.draculaStacks, 0);
}

}  // namespace
}  // namespace borl
