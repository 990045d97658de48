// Woodmen of a camp on a flat island: the seeded role draw (the same role, outfit and offers for the same match
// seed and mob id on the host and on a client), traders that stand still and plain woodmen that wander, one
// blow that turns a whole camp hostile within a quarter second, the chief's chest, and a client that learns of
// the hostility from the host's target and attack packets.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "combat/woodman/hahahayes.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/navigation/GroundFixture.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "items/chests/Chest.h"
#include "items/registry/ItemManager.h"
#include "items/trading/TraderInteract.h"
#include "items/trading/TradesManager.h"
#include "net/NetTest.h"
#include "world/registry/ResourceManager.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

using Type = WoodmanBehaviour::WoodmanType;

constexpr uint64_t kClient = 11;
constexpr int32_t kSeed = 4242;
constexpr int32_t kCamp = 5;
// Both camps stand on the same island, so a test can tell whether hostility follows the camp id
// rather than mere nearness.
constexpr int32_t kOtherCamp = 6;

/// What every peer must agree on for one woodman.
struct Role {
  // The defaulted comparison goes member by member and takes the lists in order, so two peers that
  // draw equal offers in a different order do not match. The colours must be equal to the last
  // bit, because both sides are expected to compute them from the same draw.
  Type type = Type::None;
  glm::vec4 skin{0};
  glm::vec4 tool{0};
  std::vector<std::pair<int32_t, int32_t>> buy, sell;  // item id and price
  bool operator==(const Role&) const = default;
};

class Woodmen : public test::NetTest {
 public:
  void SetUp() override {
    NetTest::SetUp();
    WorldLayers::Name();
    SeatLobby({0, kClient}).StartGame(false);
    Hub();
    Step();  // the hub starts its test match, which makes this peer the host
    // The seed goes in after the step that starts the match and before the first spawn, so each
    // woodman of these tests draws its role from kSeed.
    GameManager::gameSettings.Seed = kSeed;
    test::Nav().Build(test::FlatSquare(64), test::SmallSettings());
    engine::Object::Create("ItemManager").Add<ItemManager>();
    engine::Object::Create("ResourceManager").Add<ResourceManager>();
    engine::Object::Create("TradesManager").Add<TradesManager>().UseTables(TradeTables::Get());
    engine::Object::Instantiate([](engine::Object& root) { root.Add<MobManager>(); });
    engine::Object::Instantiate(
        [](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
    // The id is looked up by name in the spawner's own list, so the tests do not depend on where
    // the woodman stands in the content table.
    for (const MobType& type : MobSpawner::Instance->allMobs) {
      if (type.name == "Woodman") woodmanType_ = type.id;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so no test spawns mobs with the id
    // -1.
    ASSERT_GE(woodmanType_, 0);
  }
  void TearDown() override {
    // The player map is static and outlives a test, and the last test puts an object of its own
    // scene into it. It is emptied before the base class takes the scene down.
    GameManager::players.clear();
    NetTest::TearDown();
  }

  /// A woodman of camp `zone` under mob id `id`, spawned as the host or as a client receiving packet 30.
  Mob& Spawn(int32_t id, int32_t zone, glm::vec3 at = glm::vec3(0)) {
    // The branch reads LocalClient::serverOwner at the moment of the call, so a test that plays a
    // client must clear the flag before it spawns. The two calls take the same values in a
    // different order: the host's starts with the mob id, the client's with the position.
    Mob* mob = LocalClient::serverOwner
                   ? MobSpawner::Instance->ServerSpawnNewMob(id, woodmanType_, at, 1, 1, Mob::BossType::None, -1)
                   : MobSpawner::Instance->SpawnMob(at, woodmanType_, id, 1, 1, Mob::BossType::None, -1);
    EXPECT_NE(mob, nullptr);
    // These mobs do not come out of a MobZone, so the camp is written by hand, before the next
    // Step runs a frame with it. The test with real zones checks the other way in.
    mob->GetObject().Get<WoodmanBehaviour>()->mobZoneId = zone;
    return *mob;
  }
  static TraderInteract* TraderOf(Mob& mob) { return mob.GetObject().GetInChildren<TraderInteract>(true); }
  // Copies the drawn values out of the live components, so the result stays usable after the mob
  // is destroyed. A plain woodman has no trader and leaves both lists empty; two plain ones are
  // then compared by type and colours alone.
  static Role RoleOf(Mob& mob) {
    Role role;
    auto& outfit = *mob.GetObject().Get<hahahayes>();
    role.type = outfit.type;
    role.skin = outfit.woodmanRend.front()->tint;
    role.tool = outfit.rend->tint;
    if (TraderInteract* trader = TraderOf(mob)) {
      for (const auto& t : trader->buy) role.buy.push_back({t.item->id, t.price});
      for (const auto& t : trader->sell) role.sell.push_back({t.item->id, t.price});
    }
    return role;
  }
  float SpeedOf(Mob& mob) const { return mob.agent->speed; }
  // Uses the type id as an index into allMobs, which holds as long as the spawner's ids are
  // positions in that list.
  float TypeSpeed() const { return MobSpawner::Instance->allMobs[static_cast<size_t>(woodmanType_)].speed; }

  int32_t woodmanType_ = -1;
};

TEST_F(Woodmen, TheHostAndAClientDrawTheSameRoleOutfitAndOffersForOneMob) {
  BecomeHost();
  std::map<int32_t, Role> onHost;
  std::map<int32_t, int32_t> traderIds;
  // Fifteen mobs stand in a row three units apart, from x = -21 for id 30 to x = 21 for id 44. The
  // client half repeats the same ids and places, so the peer's part is what differs.
  for (int32_t id = 30; id < 45; ++id) Spawn(id, kCamp, glm::vec3(static_cast<float>(id - 37) * 3, 0, 0));
  Step();
  for (int32_t id = 30; id < 45; ++id) {
    Mob& mob = *MobManager::Instance->Find(id);
    onHost[id] = RoleOf(mob);
    if (TraderInteract* trader = TraderOf(mob)) traderIds[id] = trader->GetId();
    // The host's mob has to leave both the scene and the manager, because the same ids are spawned
    // again below on the client side.
    mob.GetObject().DestroyImmediate();
    MobManager::Instance->RemoveMob(id);
  }
  // Stops the test here when there is no trader, since the loop would then check nothing and the
  // begin() further down would have no element to read.
  ASSERT_FALSE(traderIds.empty()) << "no trader among fifteen woodmen";
  for (const auto& [id, worldId] : traderIds) {
    EXPECT_GE(worldId, 0) << "the host draws a world id for its trader";
    EXPECT_TRUE(ResourceManager::Instance->list.count(worldId)) << "and registers it";
  }

  // The same match on a client: its world counter lags behind and must not be drawn from.
  LocalClient::serverOwner = false;
  LocalClient::myId = 1;
  int32_t counter = ResourceManager::globalId;
  for (int32_t id = 30; id < 45; ++id) Spawn(id, kCamp, glm::vec3(static_cast<float>(id - 37) * 3, 0, 0));
  Step();
  for (int32_t id = 30; id < 45; ++id) {
    Mob& mob = *MobManager::Instance->Find(id);
    EXPECT_EQ(RoleOf(mob), onHost[id]) << "mob " << id;
    if (TraderInteract* trader = TraderOf(mob)) {
      // On the client a trader keeps -1 instead of drawing an id, which is why the world counter
      // must come out unchanged after the loop.
      EXPECT_EQ(trader->GetId(), -1);
    }
  }
  EXPECT_EQ(ResourceManager::globalId, counter);
  // The map is ordered by mob id, so this is the trader with the lowest id.
  const Role& trader = onHost[traderIds.begin()->first];
  EXPECT_GE(trader.buy.size(), 5u);
  EXPECT_LE(trader.buy.size(), 9u);
  EXPECT_GE(trader.sell.size(), 5u);
}

TEST_F(Woodmen, TradersStandStillWhilePlainWoodmenWanderAtHalfSpeed) {
  BecomeHost();
  std::vector<Mob*> band;
  // Eight columns and five rows, four units apart. Id 13 gives column 13 % 8 = 5 and row 13 / 8 =
  // 1, so it stands at (20, 0, 4); the integer division comes before the float factor.
  for (int32_t id = 0; id < 40; ++id) band.push_back(&Spawn(id, kCamp, glm::vec3(id % 8 * 4.0f, 0, id / 8 * 4.0f)));
  Step(2);
  std::map<Type, int> kinds;
  for (Mob* mob : band) {
    bool trades = TraderOf(*mob) != nullptr;
    Type type = mob->GetObject().Get<hahahayes>()->type;
    ++kinds[type];
    EXPECT_EQ(trades, type != Type::None);
    // The peaceful speed applies to traders too. They stand still because they lack the wandering
    // AI checked below, not because their speed is zero.
    EXPECT_FLOAT_EQ(SpeedOf(*mob), TypeSpeed() * WoodmanBehaviour::kPeacefulSpeed);
    // The body's own hostile AI is gone on every woodman; only the plain ones wander.
    EXPECT_EQ(mob->GetObject().Get<MobServerEnemy>(), nullptr);
    EXPECT_EQ(mob->GetObject().Get<MobServerNeutral>() != nullptr, !trades) << mob->id;
  }
  // About two in five stay plain, and every trade turns up among forty.
  EXPECT_GE(kinds[Type::None], 8);
  // Two in five of forty is sixteen, and the bounds leave eight on either side. Seed and ids are
  // fixed, so the draw does not vary from run to run.
  EXPECT_LE(kinds[Type::None], 24);
  // Indexing the map adds a zero for a trade that did not turn up, so a missing one fails the
  // check with its count.
  for (Type t : {Type::Archer, Type::Smith, Type::Woodcutter, Type::Chef, Type::Wildcard}) EXPECT_GE(kinds[t], 1);
}

TEST_F(Woodmen, OneHurtWoodmanTurnsItsWholeCampHostileWithinAQuarterSecond) {
  BecomeHost();
  std::vector<Mob*> camp;
  for (int32_t id = 0; id < 6; ++id) camp.push_back(&Spawn(id, kCamp, glm::vec3(id * 4.0f, 0, 0)));
  Mob& neighbour = Spawn(6, kOtherCamp, glm::vec3(0, 0, 20));
  Step(2);
  HitableMob& hit = *camp[2]->hitable;
  // One point less than the full health, so that a woodman at full health outlives the blow and
  // can be examined with the rest of its camp.
  hit.Damage(hit.maxHp - 1, 0, 0, camp[2]->transform().Position());
  // Waits one slow update period and a small margin, so that the others' next periodic check has
  // run even if it falls at the very end of the period.
  Advance(WoodmanBehaviour::kSlowUpdateRate + 0.02f);
  for (Mob* mob : camp) {
    // A woodman that turns hostile loses its WoodmanBehaviour. The other tests use its absence as
    // the sign of hostility and its presence as the sign of peace.
    EXPECT_EQ(mob->GetObject().Get<WoodmanBehaviour>(), nullptr) << mob->id;
    EXPECT_NE(mob->GetObject().Get<MobServerEnemy>(), nullptr) << mob->id;
    EXPECT_EQ(mob->GetObject().Get<MobServerNeutral>(), nullptr) << mob->id;
    EXPECT_EQ(TraderOf(*mob), nullptr) << mob->id;
    EXPECT_FLOAT_EQ(SpeedOf(*mob), TypeSpeed()) << mob->id;
    EXPECT_TRUE(mob->ready);
  }
  EXPECT_NE(neighbour.GetObject().Get<WoodmanBehaviour>(), nullptr) << "another camp keeps its peace";
  EXPECT_FLOAT_EQ(SpeedOf(neighbour), TypeSpeed() * WoodmanBehaviour::kPeacefulSpeed);
}

TEST_F(Woodmen, AClientsWoodmenKnowTheirCampFromTheZoneThatMadeThem) {
  LocalClient::serverOwner = false;
  LocalClient::myId = 1;
  auto& registry = engine::Object::Create("Zones").Add<MobZoneManager>();
  std::map<int32_t, MobZone*> zones;
  for (int32_t id : {kCamp, kOtherCamp}) {
    zones[id] = &engine::Object::Create("Camp").Add<MobZone>();
    // The zones are registered under the camp ids before anything is spawned through them.
    registry.AddZone(*zones[id], id);
  }
  // What the host's packet 37 makes on this peer: three woodmen of one camp and one of the other.
  std::vector<engine::Object*> camp;
  for (int32_t id = 0; id < 3; ++id) {
    // Nothing here writes mobZoneId by hand, so the value checked after the step must have come
    // through the zone's spawn call.
    camp.push_back(zones[kCamp]->LocalSpawnEntity(glm::vec3(id * 4.0f, 0, 0), woodmanType_, id, kCamp));
    ASSERT_NE(camp.back(), nullptr);
  }
  engine::Object* neighbour = zones[kOtherCamp]->LocalSpawnEntity(glm::vec3(0, 0, 20), woodmanType_, 3, kOtherCamp);
  ASSERT_NE(neighbour, nullptr);
  Step();
  for (engine::Object* woodman : camp) EXPECT_EQ(woodman->Get<WoodmanBehaviour>()->mobZoneId, kCamp);
  EXPECT_EQ(neighbour->Get<WoodmanBehaviour>()->mobZoneId, kOtherCamp);

  // Called directly on one woodman, this turns the other two of its camp as well within a single
  // frame, while the neighbour from the other zone stays as it was.
  camp[1]->Get<WoodmanBehaviour>()->MakeAggressive(true);
  Step();
  for (engine::Object* woodman : camp) EXPECT_EQ(woodman->Get<WoodmanBehaviour>(), nullptr);
  EXPECT_NE(neighbour->Get<WoodmanBehaviour>(), nullptr) << "another camp keeps its peace";
}

TEST_F(Woodmen, OpeningTheChiefsChestTurnsOnlyItsCampHostile) {
  BecomeHost();
  Mob& dweller = Spawn(0, kCamp);
  Mob& neighbour = Spawn(1, kOtherCamp, glm::vec3(0, 0, 20));
  Step(2);
  auto& chest = engine::Object::Create("ChiefChest").Add<ChiefChestInteract>();
  // The chest is built without a zone, so it is told its camp here. That id is what separates the
  // dweller from the neighbour when the chest is opened.
  chest.mobZoneId = kCamp;
  chest.ServerExecute(1);
  // One frame is enough here, unlike after a blow, where the camp is given a slow update period.
  Step();
  EXPECT_EQ(dweller.GetObject().Get<WoodmanBehaviour>(), nullptr);
  EXPECT_NE(dweller.GetObject().Get<MobServerEnemy>(), nullptr);
  EXPECT_NE(neighbour.GetObject().Get<WoodmanBehaviour>(), nullptr);
}

TEST_F(Woodmen, AClientTurnsAWoodmanHostileWhenTheHostSetsItOnAPlayerOrAttacks) {
  LocalClient::serverOwner = false;
  LocalClient::myId = 1;
  engine::Object& body = engine::Object::Create("Player0");
  // Player 0 must be in the map before the packets arrive, since they name it as the target.
  GameManager::players[0] = body;
  Mob& targeted = Spawn(3, kCamp);
  Mob& attacking = Spawn(4, kCamp, glm::vec3(6, 0, 0));
  Mob& untouched = Spawn(5, kCamp, glm::vec3(12, 0, 0));
  Step(2);
  // Writes the fields as 32-bit integers after the packet id, then builds a second packet from the
  // bytes, so the client handles a frame as it would one that came over the network. For setTarget
  // the fields are the mob id and the player id, with -1 for no player.
  auto deliver = [](ServerPackets id, std::vector<int32_t> fields) {
    Packet p(static_cast<int32_t>(id));
    for (int32_t f : fields) p.Write(f);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  deliver(ServerPackets::setTarget, {5, -1});  // no player: still at peace
  deliver(ServerPackets::setTarget, {3, 0});
  deliver(ServerPackets::mobAttack, {4, 0, 0});
  Step();
  EXPECT_EQ(targeted.GetObject().Get<WoodmanBehaviour>(), nullptr);
  EXPECT_EQ(attacking.GetObject().Get<WoodmanBehaviour>(), nullptr);
  // This one shares the camp of the two that turned hostile, so it would show if the client passed
  // the change on by itself.
  EXPECT_NE(untouched.GetObject().Get<WoodmanBehaviour>(), nullptr) << "a client does not spread what it is told";
  EXPECT_FLOAT_EQ(SpeedOf(targeted), TypeSpeed());
  EXPECT_EQ(targeted.GetObject().Get<MobServer>(), nullptr) << "only the host thinks for mobs";
}

}  // namespace
}  // namespace borl
