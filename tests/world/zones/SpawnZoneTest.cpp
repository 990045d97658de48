// Spawn zones on the host and on a client: the host's tick fills, replaces, shows and hides a zone's population
// and tells the peers (packets 37 to 39); a client only replays what arrives; the zone generators number their
// zones from the one zone counter without touching the generator offsets.
#include "world/zones/SpawnZone.h"

#include <gtest/gtest.h>

#include "combat/mobs/DontAttackUntilPlayerSpotted.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Object.h"
#include "items/loot/PickupInteract.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "net/NetTest.h"
#include "world/MatchSeed.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/registry/SharedId.h"
#include "world/terrain/TextureData.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

using Bytes = Packet::Bytes;
constexpr uint64_t kClient = 11;

/// A zone whose entities are plain objects, so that the base's bookkeeping shows alone.
class CountingZone : public SpawnZone {
 public:
  // Counts every spawn and never goes down, so a replacement shows here even when the number of
  // living entities is back where it was.
  int spawned = 0;
  void ServerSpawnEntity() override {
    glm::vec3 p = FindRandomPos();
    // The zero vector means that no place was found. Returning before the decrement keeps the
    // entity owed in entityBuffer, which the failed-spawn test relies on.
    if (p == glm::vec3(0)) return;
    --entityBuffer;
    LocalSpawnEntity(p, 0, 0, id);
  }
  engine::Object* LocalSpawnEntity(glm::vec3 p, int32_t, int32_t, int32_t) override {
    ++spawned;
    auto& o = engine::Object::Create("Entity");
    o.transform().SetPosition(p);
    entities.emplace_back(o);
    return &o;
  }
};

// Puts a host with one more peer, a flat ground and an avatar at the origin into a running match.
// Zones made through MakeZone also stand at the origin, so the avatar is near until a test moves
// it.
class SpawnZones : public test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    WorldLayers::Name();
    SeatLobby({0, kClient});
    BecomeHost();
    Hub();
    GameManager::state = GameManager::GameState::Playing;
    objects = &engine::Object::Create("Resources").Add<ResourceManager>();
    registry = &engine::Object::Create("Zones").Add<MobZoneManager>();
    ground = &engine::Object::Create("Ground");
    ground->SetLayer(WorldLayers::kGround);
    // The box is 1 high and centred at -0.5, so its upper face lies at y = 0, level with the
    // zones.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->Add<engine::BoxCollider>().SetSize({4000, 1, 4000});
    avatar = &engine::Object::Create("Avatar");
    // Key 0 is the host's own seat. The zones measure their distance to the players in this table.
    GameManager::players[0] = *avatar;
    Step();  // the hub starts its test match, which sets the handler tables up
    WatchClient(ServerPackets::MobZoneToggle);
  }
  void TearDown() override {
    // The table is static and refers to this test's avatar, so it is emptied before the base takes
    // the world down.
    GameManager::players.clear();
    NetTest::TearDown();
  }

  // The identity wrapper keeps the parameter out of template deduction. That lets a plain lambda
  // convert to the std::function, while Zone comes from the explicit argument or the default.
  template <class Zone = CountingZone>
  Zone& MakeZone(const std::type_identity_t<std::function<void(Zone&)>>& tune = {}) {
    auto& o = engine::Object::Instantiate([&](engine::Object& root) {
      auto& z = root.Add<Zone>();
      z.entityCap = 3;
      z.roamDistance = 10;
      z.renderDistance = 50;
      z.whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
      z.updateRate = 1e6f;  // the test ticks by hand
      // Runs last so that a test can override the defaults above, yet still before the zone
      // starts, because the start already reads values such as entityCap to fill the queue.
      if (tune) tune(z);
    });
    Step();  // the zone starts
    auto& zone = *o.template Get<Zone>();
    // The zone needs its number before the first tick, as the spawn and toggle packets carry it.
    // Tests that make several zones get a new number for each.
    registry->AddZone(zone, MobZoneManager::GetNextId());
    return zone;
  }
  /// The show flags of the packets 38 that the host's own client handled.
  std::vector<bool> Toggles() {
    std::vector<bool> shows;
    for (const Bytes& b : handled[static_cast<int32_t>(ServerPackets::MobZoneToggle)]) shows.push_back(b.at(0) != 0);
    return shows;
  }

  ResourceManager* objects = nullptr;
  MobZoneManager* registry = nullptr;
  engine::Object* ground = nullptr;
  engine::Object* avatar = nullptr;
};

TEST_F(SpawnZones, APlayerNearFillsTheZoneAtOnceAndShowsItOnce) {
  auto& zone = MakeZone();
  // One tick is enough to work through the whole queue of three, so both the queue and the owed
  // count end at 0.
  zone.SlowUpdate();
  EXPECT_EQ(zone.entities.size(), 3u);
  EXPECT_EQ(zone.entityQueue, 0);
  EXPECT_EQ(zone.entityBuffer, 0);
  for (const auto& e : zone.entities) EXPECT_LE(glm::length(e->transform().Position()), 10.0f + 1e-3f);
  // The zone is now full and already shown, so a second tick must neither spawn nor send another
  // toggle.
  zone.SlowUpdate();
  EXPECT_EQ(zone.spawned, 3);
  EXPECT_EQ(Toggles(), std::vector<bool>{true});
}

TEST_F(SpawnZones, ALostEntityComesBackOnlyWithARespawnTime) {
  // A negative time means that nothing returns, so the total stays at 3; with 5 seconds one
  // replacement makes it 4.
  struct Case {
    float respawnTime;
    int spawnedAfterWait;
  } cases[] = {{-1, 3}, {5, 4}};
  for (const Case& c : cases) {
    auto& zone = MakeZone([&](CountingZone& z) { z.respawnTime = c.respawnTime; });
    zone.SlowUpdate();
    zone.entities[0]->Destroy();
    // Lets the destruction take effect, so that the next tick finds a dead reference in the list.
    Step();
    zone.SlowUpdate();
    EXPECT_EQ(zone.entityBuffer, 1) << c.respawnTime;  // owed once, whether it comes back or not
    // A tick with no time passed in between must not count the same loss twice.
    zone.SlowUpdate();
    EXPECT_EQ(zone.entityBuffer, 1) << c.respawnTime;
    // Waits 6 seconds for a respawn time of 5, and 0 for a respawn time of -1.
    Advance(c.respawnTime + 1);
    zone.SlowUpdate();
    EXPECT_EQ(zone.spawned, c.spawnedAfterWait) << c.respawnTime;
  }
}

TEST_F(SpawnZones, ThePlayerLeavingHidesTheZoneOnlyWhenItDespawns) {
  for (bool despawn : {true, false}) {
    // Drops the toggles of the previous pass. Its zone still exists, but nobody ticks it, so it
    // adds none.
    handled.clear();
    auto& zone = MakeZone([&](CountingZone& z) { z.despawn = despawn; });
    zone.SlowUpdate();
    // 500 is far beyond the render distance of 50.
    avatar->transform().SetPosition({500, 0, 0});
    zone.SlowUpdate();
    // The zone's own state changes in both cases; despawn decides only whether the peers are told
    // to hide it.
    EXPECT_FALSE(zone.rendered);
    std::vector<bool> expected = despawn ? std::vector<bool>{true, false} : std::vector<bool>{true};
    EXPECT_EQ(Toggles(), expected) << despawn;
    // The next pass has to begin with the player near, or its first tick would show nothing.
    avatar->transform().SetPosition({0, 0, 0});
  }
}

TEST_F(SpawnZones, AFailedSpawnSpendsItsQueueSlotAndAClientNeverTicks) {
  // Without ground the search for a position finds nothing, so each of the three attempts fails.
  ground->SetActive(false);
  auto& empty = MakeZone();
  empty.SlowUpdate();
  EXPECT_EQ(empty.entityQueue, 0);
  EXPECT_EQ(empty.entityBuffer, 3);  // still owed: nothing was lost, so nothing is queued again
  EXPECT_TRUE(empty.entities.empty());

  ground->SetActive(true);
  // From here on the process acts as a client. The start still queues three entities, but the tick
  // leaves before it touches them.
  LocalClient::serverOwner = false;
  auto& client = MakeZone();
  client.SlowUpdate();
  EXPECT_EQ(client.spawned, 0);
  EXPECT_EQ(client.entityQueue, 3);
}

TEST_F(SpawnZones, ZonePacketsOnTheWire) {
  // Vectors are three little-endian floats: 1 is 00 00 80 3f, 2 is 00 00 00 40.
  const FrameCase cases[] = {
      {"37 MobZoneSpawn",
       [] { ServerSend::MobZoneSpawn(glm::vec3(1, 0, 2), 2, 7, 3); },
       {0x1c, 0, 0, 0,    0x25, 0, 0, 0, 0,    0, 0x80, 0x3f, 0,    0, 0, 0,
        0,    0, 0, 0x40, 0x02, 0, 0, 0, 0x07, 0, 0,    0,    0x03, 0, 0, 0}},
      {"38 MobZoneToggle",
       [] { ServerSend::MobZoneToggle(true, 4); },
       {0x09, 0, 0, 0, 0x26, 0, 0, 0, 0x01, 0x04, 0, 0, 0}},
      {"39 PickupZoneSpawn",
       [] { ServerSend::PickupZoneSpawn(glm::vec3(2, 1, 0), 5, 900, 6); },
       {0x1c, 0, 0, 0, 0x27, 0, 0, 0, 0,    0,    0, 0x40, 0,    0, 0x80, 0x3f,
        0,    0, 0, 0, 0x05, 0, 0, 0, 0x84, 0x03, 0, 0,    0x06, 0, 0,    0}},
  };
  ExpectFrames(cases, kClient);
}

TEST_F(SpawnZones, GrownFoodIsRegisteredUnderTheHostsIdAndClientsDropWhatTheyCannotPlace) {
  const InventoryItem& berry = ItemTable::Get().Named("Red Berry");
  auto makePickup = [](engine::Object& o, const InventoryItem& item) {
    o.SetName(item.name);
    o.Add<PickupInteract>().item = &item;
  };
  auto& food = MakeZone<GrowableFoodZone>([&](GrowableFoodZone& z) {
    // With one item whose chance equals the total weight, the weighted draw can only give the
    // berry.
    z.spawnItems = {&berry};
    z.spawnChance = {1};
    z.totalWeight = 1;
    z.pickupPrefab = makePickup;
  });
  // Forgets what the setup sent, so that the count below covers this one tick.
  relayed.clear();
  food.SlowUpdate();
  ASSERT_EQ(food.entities.size(), 3u);
  EXPECT_EQ(ResourceManager::globalId, 3);   // the host draws one id for each
  EXPECT_EQ(RelayedTo(kClient).size(), 4u);  // three pickups, then the show
  for (const auto& e : food.entities) {
    auto* pickup = e->Get<PickupInteract>();
    ASSERT_NE(pickup, nullptr);
    // The list must hold the very object that the zone holds, under the id that the pickup itself
    // carries.
    EXPECT_EQ(objects->list.at(pickup->id).TryGet(), e.TryGet());
  }

  // A client replays packets 39: its own counter stays where it was.
  LocalClient::serverOwner = false;
  // Starting from 0 makes any id that the client drew by itself visible at the end.
  ResourceManager::globalId = 0;
  // Writes the fields in the order of the host's packet 39, then builds a second packet from the
  // bytes, so the handler reads it as it would from the wire.
  auto deliver = [](int32_t item, int32_t objectId, int32_t zone) {
    Packet p(static_cast<int32_t>(ServerPackets::PickupZoneSpawn));
    p.Write(glm::vec3(1, 0, 1));
    p.Write(item);
    p.Write(objectId);
    p.Write(zone);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  deliver(berry.id, 4000, food.id);
  deliver(berry.id, 4001, 99);       // no such zone
  deliver(-5, 4002, food.id);        // no such item
  deliver(berry.id, 4000, food.id);  // an id that is taken
  // Three entities from the host's tick and one from the first delivery; the other three
  // deliveries add nothing and must not throw.
  EXPECT_EQ(food.entities.size(), 4u);
  EXPECT_EQ(objects->list.count(4000), 1u);
  EXPECT_EQ(objects->list.count(4001) + objects->list.count(4002), 0u);
  EXPECT_EQ(ResourceManager::globalId, 0);
}

TEST_F(SpawnZones, ZoneMobsStayOutOfTheCountAndOnlyHostileOnesStartDormant) {
  if (!ItemManager::Instance) engine::Object::Create("ItemManager").Add<ItemManager>();
  engine::Object::Instantiate([](engine::Object& root) { root.Add<MobManager>(); });
  // The mob types are assigned inside the callback, so the spawner has them before it starts.
  engine::Object::Instantiate([](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
  struct Case {
    const char* type;
    size_t dormant;
  } cases[] = {{"Cow", 0}, {"Goblin", 1}};
  for (const Case& c : cases) {
    const MobType* type = MobTable::Get().Find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    relayed.clear();
    auto& zone = MakeZone<MobZone>([&](MobZone& z) {
      // A cap of 1 gives each pass exactly one mob and one spawn packet.
      z.mobType = type;
      z.entityCap = 1;
    });
    zone.SlowUpdate();
    ASSERT_EQ(zone.entities.size(), 1u) << c.type;
    engine::Object& mob = zone.entities[0].Get();
    EXPECT_EQ(mob.Tag(), MobZone::kDontCountTag) << c.type;
    EXPECT_EQ(mob.GetAll<DontAttackUntilPlayerSpotted>().size(), c.dormant) << c.type;
    EXPECT_EQ(RelayedTo(kClient).size(), 2u) << c.type;  // packet 37, then the show
  }
  // Both passes add up here: the manager knows the cow and the goblin, yet the tag keeps them out
  // of the active enemies.
  EXPECT_EQ(MobManager::Instance->mobs.size(), 2u);
  EXPECT_EQ(MobManager::Instance->GetActiveEnemies(), 0);
}

TEST_F(SpawnZones, GeneratorsNumberZonesInOrderAndSpendAnIdButNoOffsetEach) {
  auto& maps = engine::Object::Create("Map").Add<MapGenerator>();
  maps.terrainData = std::make_shared<TerrainData>();
  maps.terrainData->heightMultiplier = 10;
  auto layers = std::make_shared<TextureData>();
  layers->layers = {{}, {}};
  layers->layers[1].type = TextureData::TerrainType::Grass;
  // -1 times the multiplier of 10 puts the start of grass at -10, below the ground at y = 0.
  layers->layers[1].startHeight = -1;  // all of the test's ground is grass
  maps.textureData = layers;
  SetMatchSeed(7);
  // Makes a generator, runs one frame so that it places its zones, and returns their numbers and
  // positions in order. It captures nothing from the fixture and so reaches the frame through the
  // current runtime.
  auto place = [](int32_t offset) -> std::vector<std::pair<int32_t, glm::vec3>> {
    auto& o = engine::Object::Instantiate([offset](engine::Object& root) {
      auto& gen = root.Add<MobZoneGenerator>();
      gen.spawnZone = [](engine::Object& z) { z.Add<MobZone>(); };
      gen.nZones = 6;
      gen.seedOffset = offset;
      gen.whatIsTerrain = engine::Layers::Bit(WorldLayers::kGround);
    });
    engine::Runtime::Current().Frame(test::EngineTest::kFrame);
    std::vector<std::pair<int32_t, glm::vec3>> placed;
    for (const auto& z : o.Get<MobZoneGenerator>()->zones) placed.emplace_back(z->id, z->transform().Position());
    return placed;
  };
  // Both generators share the match seed 7 and differ only in their offset, which is what moves
  // the zones of the second.
  auto first = place(1000);
  auto second = place(1001);
  ASSERT_EQ(first.size(), 6u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].first, static_cast<int32_t>(i));
    // The counter runs on across generators: the first takes 0 to 5, the second 6 to 11.
    EXPECT_EQ(second[i].first, static_cast<int32_t>(i + 6));
    EXPECT_NE(registry->Find(static_cast<int32_t>(i)), nullptr);
  }
  EXPECT_NE(first[0].second, second[0].second);
  // Two generators with six zones each spend twelve object ids. The shared generator offset stays
  // at 0, because these generators use their own seedOffset.
  EXPECT_EQ(ResourceManager::globalId, 12);
  EXPECT_EQ(ResourceManager::generatorSeedOffset, 0);
  // Number 0 is taken, and a second registration under it must throw instead of replacing the
  // first.
  EXPECT_THROW(registry->AddZone(*registry->Find(0), 0), std::invalid_argument);
}

}  // namespace
}  // namespace borl
