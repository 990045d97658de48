// The seeded structure spawners and the camps: how many numbers each draws for what it places, which ids its
// structures take, and the loops' limits, on a flat test island that is grass everywhere.
#include "world/structures/StructureSpawner.h"

#include <gtest/gtest.h>

#include "combat/hit/Hitable.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "combat/woodman/hahahayes.h"
#include "content/world/WorldLayers.h"
#include "core/boat/Boat.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "items/chests/Chest.h"
#include "items/loot/PickupInteract.h"
#include "items/shrines/ShrineBoss.h"
#include "items/trading/TradesManager.h"
#include "items/trading/WoodmanTrades.h"
#include "support/EngineTest.h"
#include "world/MatchSeed.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/registry/SharedId.h"
#include "world/resources/SpotFillers.h"
#include "world/structures/Cave.h"
#include "world/structures/GenerateBoat.h"
#include "world/structures/GenerateCamp.h"
#include "world/terrain/TextureData.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

// Runs each structure spawner, the boat placer and the camp builder on a simple box island, and
// measures them by the numbers they draw, the ids they take and the objects left standing.
// Spawners sets up the registry, zones, map and ground, and its Run starts a spawner with one
// Step. Camps reuses that world but calls MakeCamp directly with a generator of its own. Tests
// that count a spawner's draws need the static seed offset to be 0 beforehand, because only then
// does its generator follow the plain kSeed sequence that DrawsMade replays.
constexpr int32_t kSeed = 42;

// Carries nothing but an id holder, so the same template serves as a valid structure in some tests
// and, in others, as one that lacks the required shrine, cave or hit component.
ObjectTemplate Named(std::string name) {
  return [name](engine::Object& o) {
    o.SetName(name);
    o.Add<SharedId>();
  };
}

/// How many numbers `used` has drawn since it was seeded with `seed` (every draw here is one step).
int DrawsMade(ConsistentRandom& used, int32_t seed) {
  // This takes a further number from `used`, so the generator is one step on afterwards. After 30
  // draws it yields the 31st number, which the reference reaches at k = 30. A value that happened
  // to occur earlier in the sequence would give too small a count, and -1 means no match was found
  // within the limit.
  int32_t next = used.Next();
  ConsistentRandom reference(seed);
  for (int k = 0; k < 100000; ++k) {
    if (reference.Next() == next) return k;
  }
  return -1;
}

class Spawners : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WorldLayers::Name();
    SetMatchSeed(kSeed);
    registry = &engine::Object::Create("Resources").Add<ResourceManager>();
    zones = &engine::Object::Create("Zones").Add<MobZoneManager>();
    auto& maps = engine::Object::Create("Map").Add<MapGenerator>();
    maps.terrainData = std::make_shared<TerrainData>();
    maps.terrainData->heightMultiplier = 10;
    auto layers = std::make_shared<TextureData>();
    // The second layer starts far below the ground, so the height lookup finds grass wherever a
    // ray lands.
    layers->layers = {{}, {}};
    layers->layers[1].type = TextureData::TerrainType::Grass;
    layers->layers[1].startHeight = -100;  // the whole test ground is grass, tilted or not
    maps.textureData = layers;
    ground = &engine::Object::Create("Ground");
    // The layer must match the terrain mask that Run gives to the spawners, or their rays would
    // find no ground at all.
    ground->SetLayer(WorldLayers::kGround);
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->Add<engine::BoxCollider>().SetSize({4000, 1, 4000});
  }

  // The mask and the edge buffer are set before `tune`, so a test can still override them.
  // Placement happens during the Step, so the returned spawner already holds its structures and
  // its used generator.
  template <class Spawner>
  Spawner& Run(const std::function<void(Spawner&)>& tune) {
    auto& o = engine::Object::Instantiate([&](engine::Object& root) {
      auto& s = root.Add<Spawner>();
      s.whatIsTerrain = engine::Layers::Bit(WorldLayers::kGround);
      s.worldEdgeBuffer = 0.05f;  // near the middle, where the tilted test ground is still under the ray's start
      tune(s);
    });
    Step();
    return *o.template Get<Spawner>();
  }

  ResourceManager* registry = nullptr;
  MobZoneManager* zones = nullptr;
  engine::Object* ground = nullptr;
};

TEST_F(Spawners, AStructureSpawnerMakesAllItsTriesAndFilesWhatItPlacesInOrder) {
  enum class Ground { Flat, None, Steep };
  struct Case {
    const char* what;
    Ground ground;
    bool dontRegister;
    std::vector<WeightedSpawn> prefabs;
    // A try draws two numbers for its point, and a third for the template once it has found
    // ground. Ten hits make 30 draws and ten misses 20. An empty template list still costs the
    // pick and an id for each hit, hence 30 draws and 10 ids with nothing placed.
    int placed, draws, ids;
  } cases[] = {
      {"grass everywhere", Ground::Flat, false, {{Named("a"), 1}}, 10, 30, 10},
      {"steep grass is fine for structures", Ground::Steep, false, {{Named("a"), 1}}, 10, 30, 10},
      {"no ground", Ground::None, false, {{Named("a"), 1}}, 0, 20, 0},
      {"registration off", Ground::Flat, true, {{Named("a"), 1}}, 10, 30, 0},
      {"nothing to place", Ground::Flat, false, {}, 0, 30, 10},
  };
  for (const Case& c : cases) {
    // The counters are static and the registry is shared by the cases. Without clearing all three,
    // the ids would not begin at 0, the generator would not follow kSeed, and entries from the
    // previous case would block the same keys.
    ResourceManager::globalId = 0;
    ResourceManager::generatorSeedOffset = 0;
    registry->list.clear();
    // Inactive ground is not hit by rays, which turns each try into a miss.
    ground->SetActive(c.ground != Ground::None);
    ground->transform().SetRotation(c.ground == Ground::Steep ? engine::Euler(0, 0, 30) : engine::Quat(1, 0, 0, 0));
    auto& s = Run<StructureSpawner>([&](StructureSpawner& sp) {
      sp.nShrines = 10;
      sp.structurePrefabs = c.prefabs;
      sp.dontAddToResourceManager = c.dontRegister;
    });
    EXPECT_EQ(static_cast<int>(s.structures.size()), c.placed) << c.what;
    EXPECT_EQ(DrawsMade(*s.randomGen, kSeed), c.draws) << c.what;
    EXPECT_EQ(ResourceManager::globalId, c.ids) << c.what;
    EXPECT_EQ(ResourceManager::generatorSeedOffset, 1) << c.what;
    EXPECT_EQ(registry->list.size(), c.dontRegister ? 0u : static_cast<size_t>(c.placed)) << c.what;
    // The structure at index i must be filed under id i, so ids follow the order of placement.
    for (size_t i = 0; i < s.structures.size() && !c.dontRegister; ++i) {
      EXPECT_EQ(registry->list.at(static_cast<int32_t>(i)).TryGet(), s.structures[i].TryGet()) << c.what;
    }
  }
}

TEST_F(Spawners, ALoopSpawnerStopsAtItsMaximumOrItsTryCeiling) {
  enum class Ground { Flat, None, Steep };
  struct Case {
    const char* what;
    Ground ground;
    // Five hits at three draws each make 15. Without usable ground the loop runs 10 x 5 + 1 = 51
    // tries at two draws each, which is 102. Steep ground costs the same as no ground, so the
    // slope is rejected before a template is picked.
    int placed, draws;
  } cases[] = {
      {"grass everywhere: five tries", Ground::Flat, 5, 15},
      {"misses go on while fewer than the minimum stand, to 10 x max + 1 tries", Ground::None, 0, 102},
      {"rejected ground goes on to the same ceiling", Ground::Steep, 0, 102},
  };
  for (const Case& c : cases) {
    // Only the seed offset needs resetting, since this test does not look at ids, and letting
    // those run on keeps the keys of different cases apart.
    ResourceManager::generatorSeedOffset = 0;
    ground->SetActive(c.ground != Ground::None);
    ground->transform().SetRotation(c.ground == Ground::Steep ? engine::Euler(0, 0, 30) : engine::Quat(1, 0, 0, 0));
    auto& s = Run<GrubbinSpawner>([](GrubbinSpawner& sp) {
      sp.maxCaves = 5;
      sp.minCaves = 3;
      sp.structurePrefabs = {{Named("figure"), 1}};
    });
    EXPECT_EQ(static_cast<int>(s.structures.size()), c.placed) << c.what;
    EXPECT_EQ(DrawsMade(*s.randomGen, kSeed), c.draws) << c.what;
  }
}

TEST_F(Spawners, GuardianShrinesAreTypedInPlacementOrderAndTheirLoopHasItsOwnCeiling) {
  ObjectTemplate shrine = [](engine::Object& o) {
    o.SetName("shrine");
    // The shrine component sits on a child, so the spawner has to look below the root to find and
    // type it.
    o.AddChild("Altar").Add<ShrineGuardian>();
  };
  struct Case {
    const char* what;
    bool ground;
    ObjectTemplate prefab;
    // Five hits make 15 draws again, while the ceiling here is 100 x 5 + 1 = 501 tries, or 1002
    // draws. In the last case the loop ends after five tries although nothing stands, so it does
    // not wait for five surviving shrines.
    int placed, draws;
    int32_t nextType;
  } cases[] = {
      {"five on grass, typed 1 to 5", true, shrine, 5, 15, 6},
      {"none without ground, after 100 x 5 + 1 tries", false, shrine, 0, 1002, 1},
      {"templates without a shrine spend their draws, ids and types and stand nowhere", true, Named("bare"), 0, 15, 6},
  };
  for (const Case& c : cases) {
    ResourceManager::generatorSeedOffset = 0;
    ResourceManager::globalId = 0;
    ground->SetActive(c.ground);
    auto& s = Run<GuardianSpawner>([&c](GuardianSpawner& sp) {
      sp.maxCaves = 5;
      sp.structurePrefabs = {{c.prefab, 1}};
    });
    // A further frame for the rejected objects to go, before the search by name at the end of the
    // loop.
    Step();
    EXPECT_EQ(static_cast<int>(s.structures.size()), c.placed) << c.what;
    EXPECT_EQ(DrawsMade(*s.randomGen, kSeed), c.draws) << c.what;
    // Types count up from 1 and this is the next one to give, so it is 6 after five hits and still
    // 1 when there were none.
    EXPECT_EQ(s.type, c.nextType) << c.what;
    EXPECT_EQ(ResourceManager::globalId, c.draws == 15 ? 5 : 0) << c.what;
    std::vector<int32_t> types;
    for (const auto& placed : s.structures) types.push_back(placed->GetInChildren<ShrineGuardian>(true)->type);
    EXPECT_EQ(types, c.placed == 5 ? std::vector<int32_t>({1, 2, 3, 4, 5}) : std::vector<int32_t>{}) << c.what;
    EXPECT_EQ(engine::Runtime::Current().Find("bare"), nullptr) << c.what;
  }
}

TEST_F(Spawners, ACaveTakesAYawThatWrapsLikeA32BitProduct) {
  auto& s = Run<CaveSpawner>([](CaveSpawner& sp) {
    // A maximum and minimum of 1 keep this to a single cave, so its yaw is the fourth number of
    // the sequence.
    sp.maxCaves = 1;
    sp.minCaves = 1;
    sp.structurePrefabs = {{[](engine::Object& o) {
                              o.Add<SharedId>();
                              o.Add<Cave>();
                            },
                            1}};
  });
  ASSERT_EQ(s.structures.size(), 1u);
  // A cave template without its component spends the same draws and id, and leaves nothing standing.
  ResourceManager::generatorSeedOffset = 0;
  auto& bare = Run<CaveSpawner>([](CaveSpawner& sp) {
    sp.maxCaves = 1;
    sp.minCaves = 1;
    sp.structurePrefabs = {{Named("not a cave"), 1}};
  });
  EXPECT_TRUE(bare.structures.empty());
  // Two draws for the point, one for the pick and one for the yaw. The yaw is therefore drawn
  // before the missing component causes the object to be dropped.
  EXPECT_EQ(DrawsMade(*bare.randomGen, kSeed), 4);
  // One id for the cave that stands and one for the template that was rejected.
  EXPECT_EQ(ResourceManager::globalId, 2);
  ConsistentRandom reference(kSeed);
  for (int i = 0; i < 3; ++i) reference.Next();  // the point and the pick
  // The multiplication is unsigned because overflow of a signed product is undefined. A draw of
  // 20000000 gives 7200000000, which wraps to 2905032704 and reads as -1389934592 when signed.
  // Reducing the draw to 0 to 359 first would give a different angle.
  auto yaw = static_cast<int32_t>(static_cast<uint32_t>(reference.Next()) * 360u);
  // A float cannot hold such a large yaw exactly, and the rounding shifts the angle, so the
  // expected value has to pass through the same conversion.
  engine::Quat expected = engine::Euler(-90, static_cast<float>(yaw), 0);
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1,
  // and its absolute value is compared.
  EXPECT_NEAR(std::abs(glm::dot(s.structures[0]->transform().Rotation(), expected)), 1.0f, 1e-4f) << yaw;
}

TEST_F(Spawners, TheBoatLandsOnTheFirstShoreFromTheSeaAndAnAuthoredPlaceDrawsNothing) {
  // A sea at height 6 all around, and a square island of land in the middle.
  auto& sea = engine::Object::Create("Sea");
  sea.SetLayer(WorldLayers::kWater);
  sea.transform().SetPosition({0, 6, 0});
  sea.Add<engine::BoxCollider>().SetSize({6000, 0.1f, 6000});
  ground->transform().SetPosition({0, 0, 0});
  // The land reaches 500 units from the middle on both axes and rises to y = 20, well above the
  // sea, so the shore is where the larger of |x| and |z| equals 500.
  ground->Get<engine::BoxCollider>()->SetSize({1000, 40, 1000});
  auto place = [](glm::vec3 authored) {
    // Each placement starts from the same seed offset, which is what lets the second boat land
    // exactly where the first did.
    ResourceManager::generatorSeedOffset = 0;
    auto& o = engine::Object::Instantiate([authored](engine::Object& root) {
      auto& gen = root.Add<GenerateBoat>();
      gen.whatIsWater = engine::Layers::Bit(WorldLayers::kWater);
      gen.whatIsLand = engine::Layers::Bit(WorldLayers::kGround);
      gen.randomPos = authored;
      gen.boatPrefab = [](engine::Object& boat) { boat.Add<Boat>(); };
    });
    // No Step is run: the boat has been placed by the time Instantiate returns, and the tests read
    // it straight away.
    return o.Get<GenerateBoat>();
  };
  // A zero vector counts as no authored place, so the position is searched for. Any other vector
  // is used as it stands.
  GenerateBoat* first = place(glm::vec3(0));
  GenerateBoat* again = place(glm::vec3(0));
  glm::vec3 at = first->boat->transform().Position();
  EXPECT_NEAR(std::max(std::abs(at.x), std::abs(at.z)), 500.0f, 1e-2f);  // on the island's edge
  EXPECT_EQ(again->boat->transform().Position(), at);
  EXPECT_NEAR(first->waterHeight, 6.05f, 1e-4f);  // the top of the sea's box
  EXPECT_EQ(first->boat->Get<Boat>()->waterHeight, first->waterHeight);
  EXPECT_EQ(DrawsMade(*first->randomGen, kSeed), 2);  // one attempt found the shore

  GenerateBoat* authored = place(glm::vec3(3, 4, 5));
  EXPECT_EQ(authored->boat->transform().Position(), glm::vec3(3, 4, 5));
  // The seed offset is still taken, as the next line shows, so an authored boat does not shift the
  // offsets of generators that come after it.
  EXPECT_EQ(DrawsMade(*authored->randomGen, kSeed), 0);
  EXPECT_EQ(ResourceManager::generatorSeedOffset, 1);
}

class Camps : public Spawners {
 protected:
  /// A camp built at the middle with `tune`'s templates, from a generator of the test seed.
  GenerateCamp& Build(const std::function<void(GenerateCamp&)>& tune) {
    auto& o = engine::Object::Instantiate([&](engine::Object& root) {
      auto& camp = root.Add<GenerateCamp>();
      camp.whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
      tune(camp);
    });
    // Held by the fixture so that a test can count the draws after Build has returned.
    rand = std::make_unique<ConsistentRandom>(kSeed);
    auto& camp = *o.Get<GenerateCamp>();
    camp.MakeCamp(*rand);
    return camp;
  }
  std::unique_ptr<ConsistentRandom> rand;
};

TEST_F(Camps, ACampDrawsItsZoneAndSevenCountsBeforePlacingAnything) {
  auto& camp = Build([](GenerateCamp&) {});
  // One draw for the zone and seven for the counts are made even though this camp has no templates
  // to place. The other camp tests add their own draws to this 8.
  EXPECT_EQ(DrawsMade(*rand, kSeed), 8);
  ASSERT_TRUE(camp.zone);
  EXPECT_EQ(camp.zone->respawnTime, -1);
  EXPECT_EQ(camp.zone->id, 0);
  EXPECT_EQ(zones->Find(0), camp.zone.TryGet());
  EXPECT_GE(camp.zone->entityCap, 6);
  EXPECT_LT(camp.zone->entityCap, 10);
  EXPECT_EQ(camp.zone->roamDistance, camp.campRadius);
  // The zone has id 0 as well, but it does not come from the registry's counter, which is
  // untouched here.
  EXPECT_EQ(ResourceManager::globalId, 0);
}

TEST_F(Camps, NothingIsPutOnAnotherCampObjectButItsDrawsAreSpent) {
  auto& floor = engine::Object::Create("Camp Floor");
  floor.SetLayer(WorldLayers::kGround);
  floor.SetTag(GenerateCamp::kCampTag);
  // The floor spans y from 0.5 to 1.5 and so covers the ground, whose top is at 0. Rays from above
  // meet the tagged object first.
  floor.transform().SetPosition({0, 1, 0});
  floor.Add<engine::BoxCollider>().SetSize({1000, 1, 1000});
  Build([](GenerateCamp& c) { c.chiefChest = Named("chief"); });
  // The three draws for the chest's place are spent before the spot is turned down, so later draws
  // stay the same whether or not the chest stands.
  EXPECT_EQ(DrawsMade(*rand, kSeed), 8 + 3);
  EXPECT_EQ(engine::Runtime::Current().Find("chief"), nullptr);
}

TEST_F(Camps, TwoHousesEachTakeOneIdBeforeTheirCratesAndTheChiefChestKnowsTheZone) {
  auto crate = [](engine::Object& o) {
    o.SetName("crate");
    o.Add<LootContainerInteract>();
  };
  auto house = [crate](engine::Object& o) {
    o.SetName("house");
    // A house must carry something that can be hit, or the camp drops it, as the test with the
    // shed shows.
    o.Add<HitableTree>();
    auto& powerups = o.Add<SpawnPowerupsInLocations>();
    powerups.positions = {o.AddChild("spot")};
    powerups.powerupChests = {{crate, 1}};
  };
  auto& list = engine::Object::Create("Houses");
  // Keeps the spawner from starting and scattering houses itself, as the camp needs nothing from
  // it but the template list.
  list.SetActive(false);
  auto& houses = list.Add<StructureSpawner>();
  houses.structurePrefabs = {{house, 1}};
  auto& camp = Build([&](GenerateCamp& c) {
    c.houseSpawner = houses;
    c.chiefChest = [](engine::Object& o) {
      o.SetName("chief");
      o.AddChild("Storage").Add<ChiefChestInteract>();
    };
  });
  // Zone, counts, the chest's place; then for each house its pick, its place and its crate's spot and pick.
  EXPECT_EQ(DrawsMade(*rand, kSeed), 8 + 3 + 2 * (1 + 3 + 3));
  std::vector<std::string> names;
  for (const auto& [id, object] : registry->list) names.push_back(object->Name());
  // The house is registered before its crates are filled, so the ids run 0 for the first house, 1
  // for its crate, then 2 and 3 for the second pair.
  EXPECT_EQ(names, (std::vector<std::string>{"house", "crate", "house", "crate"}));
  ASSERT_NE(engine::Runtime::Current().FindFirst<ChiefChestInteract>(true), nullptr);
  EXPECT_EQ(engine::Runtime::Current().FindFirst<ChiefChestInteract>(true)->mobZoneId, camp.zone->id);
}

TEST_F(Camps, AHouseThatCannotBeHitSpendsItsIdAndStandsNowhere) {
  auto& list = engine::Object::Create("Houses");
  list.SetActive(false);
  auto& houses = list.Add<StructureSpawner>();
  houses.structurePrefabs = {{Named("shed"), 1}};
  Build([&](GenerateCamp& c) { c.houseSpawner = houses; });
  // Each of the two houses costs its pick and its place, 8 + 8 = 16 in total. No crate draws
  // follow, because the house is dropped before it could be filled.
  EXPECT_EQ(DrawsMade(*rand, kSeed), 8 + 2 * (1 + 3));
  EXPECT_EQ(ResourceManager::globalId, 2);
  EXPECT_TRUE(registry->list.empty());
  EXPECT_EQ(engine::Runtime::Current().Find("shed"), nullptr);
}

TEST_F(Camps, RolesGoToTheFirstDrawnDwellersOnceAndEveryDwellerIsDressed) {
  // A marker tint given to all skins at first, so that any other colour afterwards means a role
  // was handed out.
  constexpr glm::vec4 kBare{1, 0, 0, 1};
  engine::Object::Create("Trades").Add<TradesManager>().UseTables(TradeTables::Get());
  auto& camp = Build([](GenerateCamp& c) { c.min = 6; });
  std::vector<engine::MeshRenderer*> skins;
  for (int i = 0; i < 6; ++i) {
    auto& dweller = engine::Object::Instantiate([&](engine::Object& o) {
      o.SetName("dweller");
      auto& skin = o.AddChild("Body").Add<engine::MeshRenderer>();
      skin.tint = kBare;
      skins.push_back(&skin);
      // The renderer has to be listed here, as the test sees a role only through the change of
      // this skin's tint.
      o.Add<hahahayes>().woodmanRend = {skin};
      o.Add<WoodmanBehaviour>();
    });
    camp.zone->entities.emplace_back(dweller);
  }
  // One dweller is already gone: it is not counted among the first.
  camp.zone->entities.front()->DestroyImmediate();
  constexpr int32_t kRolesSeed = 11;
  ConsistentRandom roles(kRolesSeed);
  // The camp keeps only a pointer, so this generator has to live until AssignRoles has returned.
  camp.rand = &roles;
  // Repeats the first draw of AssignRoles on a separate generator, leaving `roles` itself unused
  // until the call.
  int32_t expected = ConsistentRandom(kRolesSeed).Next(1, 6);
  ASSERT_GT(expected, 1);  // a seed that shows more than the one role every camp gives
  ASSERT_LT(expected, 5);  // and fewer than all of the live dwellers

  camp.AssignRoles();
  for (size_t i = 1; i < skins.size(); ++i) {
    // Index 0 is the dead dweller, so the live ones are numbered from 1. If 3 are expected,
    // dwellers 1, 2 and 3 change colour while 4 and 5 keep the marker.
    bool given = static_cast<int32_t>(i) <= expected;
    EXPECT_EQ(skins[i]->tint != kBare, given) << "dweller " << i;
  }
  EXPECT_TRUE(camp.rolesAssigned);
  // A second call draws nothing and gives nobody another role.
  std::vector<glm::vec4> tints;
  // Stored from dweller 1 onwards, so the tint of dweller i is found at i - 1.
  for (size_t i = 1; i < skins.size(); ++i) tints.push_back(skins[i]->tint);
  ConsistentRandom again(kRolesSeed);
  camp.rand = &again;
  camp.AssignRoles();
  for (size_t i = 1; i < skins.size(); ++i) EXPECT_EQ(skins[i]->tint, tints[i - 1]) << "dweller " << i;
  // The next number is still the first of its sequence, which proves that the second call returned
  // before drawing.
  EXPECT_EQ(again.Next(), ConsistentRandom(kRolesSeed).Next());
}

}  // namespace
}  // namespace borl
