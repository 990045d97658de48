// The resource scatter and the spot fillers: what they place, on which draws and ids, and that the same seed
// places the same things on every peer.
#include "world/resources/ResourceGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Runtime.h"
#include "support/EngineTest.h"
#include "world/MatchSeed.h"
#include "world/culling/DrawChunks.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/registry/SharedId.h"
#include "world/resources/GenerateAllResources.h"
#include "world/resources/SpotFillers.h"

namespace borl {
namespace {

// Scatters resources over a flat box of ground, fills fixed spots from a given generator, and
// checks the results through the registry. In the fixture, SetUp makes the registry, map and
// ground first, Scatter then instantiates a configured generator, and one Step starts it, so the
// returned generator has already placed its resources. PeerScatter does the same in a runtime of
// its own and returns plain values that can be compared between runs. Ids and seed offsets come
// from static counters shared by the scatters of a test, so tests that depend on their values
// reset them or remember them first.
std::shared_ptr<NoiseData> Noise(int octaves, float scale) {
  auto n = std::make_shared<NoiseData>();
  n->noiseScale = scale;
  n->octaves = octaves;
  n->persistance = 0.5f;
  n->lacunarity = 2;
  return n;
}

// The name is captured by value because the template runs long after this call has returned. The
// SharedId matters too: a resource made without one is not kept by the scatter.
ObjectTemplate Named(std::string name) {
  return [name](engine::Object& o) {
    o.SetName(name);
    o.Add<SharedId>();
  };
}

// Equality is the memberwise default, so positions must match exactly, with no tolerance. Rotation
// and scale are not part of the comparison.
struct Placed {
  int32_t id;
  std::string name;
  glm::vec3 position;
  bool operator==(const Placed&) const = default;
};

class ResourceGeneratorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The seed has to be in place before a scatter starts, since the placement is derived from it.
    SetMatchSeed(2024);
    registry = &engine::Object::Create("Resources").Add<ResourceManager>();
    maps = &engine::Object::Create("Map").Add<MapGenerator>();
    maps->noiseData = Noise(3, 60);
    maps->terrainData = std::make_shared<TerrainData>();
    ground = &engine::Object::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which
    // resources are expected to stand.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->Add<engine::BoxCollider>().SetSize({3000, 1, 3000});
  }

  /// A scatter of two kinds over the whole island; `tune` adjusts it before it starts.
  ResourceGenerator& Scatter(const std::function<void(ResourceGenerator&)>& tune = {}) {
    // The two components refer to each other, so both are added before either link is set. Setting
    // everything inside the callback means the generator is complete when the Step below starts
    // it.
    auto& holder = engine::Object::Instantiate([&](engine::Object& o) {
      o.SetName("Scatter");
      auto& gen = o.Add<ResourceGenerator>();
      auto& chunks = o.Add<DrawChunks>();
      chunks.resourceGen = gen;
      gen.drawChunks = chunks;
      gen.mapGenerator = *maps;
      gen.noiseData = Noise(2, 20);
      gen.resourcePrefabs = {{Named("pine"), 3}, {Named("oak"), 1}};
      gen.minSpawnHeight = 0.3f;
      gen.maxSpawnHeight = 0.8f;
      gen.density = 4;
      gen.noiseDistribution = engine::Curve::Linear(0, 0, 1, 1);
      gen.randomRotation = {0, 180, 0};
      gen.randomScale = {0.8f, 1.2f};
      // This runs last so that a test can override any of the defaults above.
      if (tune) tune(gen);
    });
    Step();
    return *holder.Get<ResourceGenerator>();
  }

  std::vector<Placed> Everything() const {
    std::vector<Placed> all;
    for (const auto& [id, ref] : registry->list) {
      all.push_back({id, ref->Name(), ref->transform().Position()});
    }
    return all;
  }

  ResourceManager* registry = nullptr;
  MapGenerator* maps = nullptr;
  engine::Object* ground = nullptr;
};

TEST_F(ResourceGeneratorTest, PlacesHiddenResourcesOnTheGroundWithOneIdEach) {
  auto& gen = Scatter();
  // Stops here if the scatter came out too small, since the checks in the loop below would pass on
  // an empty list.
  ASSERT_GT(gen.totalResources, gen.minSpawnAmount);
  EXPECT_EQ(static_cast<int32_t>(registry->list.size()), gen.totalResources);
  // Together with the list size this shows that the ids have no gaps: n resources took n ids.
  EXPECT_EQ(ResourceManager::globalId, gen.totalResources);  // ids 0 .. n - 1, none spent elsewhere
  EXPECT_EQ(ResourceManager::generatorSeedOffset, 1);
  int pines = 0;
  for (const auto& [id, ref] : registry->list) {
    EXPECT_FALSE(ref->ActiveSelf());
    EXPECT_NEAR(ref->transform().Position().y, 0.0f, 1e-3f);
    EXPECT_EQ(ref->Get<SharedId>()->id, id);
    float s = ref->transform().LocalScale().x;
    EXPECT_GE(s, 0.8f);
    EXPECT_LE(s, 1.2f);
    pines += ref->Name() == "pine" ? 1 : 0;
  }
  // With weights 3 and 1 about three quarters should be pines. Asking for more than half leaves
  // room for chance but still fails if the weights are ignored.
  EXPECT_GT(pines, gen.totalResources / 2);  // three times the weight of the oak
  // Adding up the chunk sizes shows whether resources were left out of the culling chunks or filed
  // twice.
  size_t inChunks = 0;
  for (const auto& chunk : gen.drawChunks->chunks) inChunks += chunk.size();
  EXPECT_EQ(static_cast<int32_t>(inChunks), gen.totalResources);
  EXPECT_EQ(gen.drawChunks->totalTrees, gen.totalResources);
}

TEST_F(ResourceGeneratorTest, NothingToDoPlacesNothing) {
  struct Case {
    const char* what;
    std::function<void(ResourceGenerator&)> tune;
    int32_t offsetsTaken;
  } cases[] = {
      {"no amount asked for", [](ResourceGenerator& g) { g.minSpawnAmount = 0; }, 1},
      {"the default height band",
       [](ResourceGenerator& g) {
         // The minimum lies above the maximum, so no height can fall inside the band.
         g.minSpawnHeight = 0.4f;
         g.maxSpawnHeight = 0.35f;
       },
       1},
      {"a forced offset",
       [](ResourceGenerator& g) {
         // A forced offset replaces the one from the shared counter, which is why this case
         // expects the counter to stay at 0. The other two take an offset although they place
         // nothing.
         g.forceSeedOffset = 5;
         g.minSpawnAmount = 0;
       },
       0},
  };
  for (const Case& c : cases) {
    // The counter is static and would carry over from the case before, so each expected value is
    // counted from 0.
    ResourceManager::generatorSeedOffset = 0;
    auto& gen = Scatter(c.tune);
    EXPECT_EQ(gen.totalResources, 0) << c.what;
    EXPECT_EQ(ResourceManager::generatorSeedOffset, c.offsetsTaken) << c.what;
  }
  EXPECT_TRUE(registry->list.empty());
  EXPECT_EQ(ResourceManager::globalId, 0);
}

TEST_F(ResourceGeneratorTest, APassReachingTheAmountRunsToItsEnd) {
  // One density noise for all three, so that they scan alike.
  auto& first = Scatter([](ResourceGenerator& g) {
    g.minSpawnAmount = 1;
    g.forceSeedOffset = 0;
  });
  // With a minimum of 1 the first pass is already enough, and it still runs over the whole map, so
  // this is the yield of one full pass.
  int32_t onePass = first.totalResources;
  ASSERT_GT(onePass, 1);
  auto& same = Scatter([onePass](ResourceGenerator& g) {
    g.minSpawnAmount = onePass;
    g.forceSeedOffset = 0;
  });
  // Reaching the amount exactly is enough. If the scatter wanted more than the amount, a second
  // pass would raise this count.
  EXPECT_EQ(same.totalResources, onePass);
  // One more than a pass can yield forces another pass. If a pass gives 40, asking for 41 has to
  // end above 40.
  auto& more = Scatter([onePass](ResourceGenerator& g) {
    g.minSpawnAmount = onePass + 1;
    g.forceSeedOffset = 0;
  });
  EXPECT_GT(more.totalResources, onePass);
}

TEST_F(ResourceGeneratorTest, CellsWithoutGroundAndEmptyTemplateListsSpendNoPlacement) {
  // At 3000 wide and centred on x = 1500, the box now covers x from 0 to 3000. The check below
  // allows 12 units of slack at that edge.
  ground->transform().SetPosition({1500, -0.5f, 0});  // only the east half has ground
  auto& half = Scatter();
  for (const auto& [id, ref] : registry->list) EXPECT_GE(ref->transform().Position().x, -12.0f);
  EXPECT_GT(half.totalResources, 0);

  size_t registered = registry->list.size();
  struct Case {
    const char* what;
    std::vector<WeightedSpawn> prefabs;
  } cases[] = {
      {"an empty template list", {}},
      {"a template without an id holder", {{[](engine::Object& o) { o.SetName("bare"); }, 1}}},
  };
  for (const Case& c : cases) {
    int32_t before = ResourceManager::globalId;
    auto& none = Scatter([&c](ResourceGenerator& g) {
      g.resourcePrefabs = c.prefabs;
      // Nothing is ever counted as placed here, so even an amount of 1 is out of reach, and the
      // scatter must still come to an end.
      g.minSpawnAmount = 1;
      g.density = 8;
    });
    EXPECT_EQ(none.totalResources, 0) << c.what;
    EXPECT_GT(ResourceManager::globalId, before) << c.what;  // the ids of the nothing placed are spent
    EXPECT_EQ(registry->list.size(), registered) << c.what;
  }
  // Gives discarded objects a frame to disappear before the roots are searched for them.
  Step();
  engine::Runtime& scene = engine::Runtime::Current();
  for (size_t i = 0; i < scene.RootCount(); ++i) EXPECT_NE(scene.RootAt(i).Name(), "bare");  // none is left
}

TEST_F(ResourceGeneratorTest, WavesStartInOrderAndTheSecondAfterTheFirstHasStarted) {
  std::vector<std::string> order;
  struct Recorder : engine::Component {
    // A pointer, because Add constructs the component without arguments and the list is attached
    // afterwards.
    std::vector<std::string>* order = nullptr;
    void OnStart() override { order->push_back(Name()); }
  };
  auto wave = [&](const char* name) {
    auto& o = engine::Object::Create(name);
    o.Add<Recorder>().order = &order;
    // Hidden before the first Step, so OnStart cannot run until the generator switches the object
    // on. Otherwise the recorded order would just be the order of creation.
    o.SetActive(false);
    return engine::Ref<engine::Object>(o);
  };
  auto a = wave("boat"), b = wave("guardians"), c = wave("trees"), d = wave("rocks");
  auto& root = engine::Object::Instantiate([&](engine::Object& o) {
    auto& g = o.Add<GenerateAllResources>();
    g.spawnersFirst = {a, b};
    g.spawners = {c, d};
  });
  // No Step has run yet: the first wave is switched on while the root is being instantiated, the
  // second wave is not.
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_FALSE(c->ActiveSelf());
  Step();
  // A single Step is enough for both waves, with the second starting after the first within it.
  EXPECT_EQ(order, (std::vector<std::string>{"boat", "guardians", "trees", "rocks"}));
  EXPECT_TRUE(root.Get<GenerateAllResources>()->Done());
}

// Runs one scatter in a runtime of its own, as a peer would.
std::vector<Placed> PeerScatter(int32_t seed) {
  // Has to come before the objects below, which are created in the current runtime. It ends with
  // this function, so the result is copied into values instead of handing out references.
  engine::Runtime runtime;
  SetMatchSeed(seed);
  // A new registry starts the ids from 0 again, without which two runs of one seed would differ in
  // their ids.
  auto& registry = engine::Object::Create("Resources").Add<ResourceManager>();
  auto& maps = engine::Object::Create("Map").Add<MapGenerator>();
  maps.noiseData = Noise(3, 60);
  maps.terrainData = std::make_shared<TerrainData>();
  engine::Object::Create("Ground").Add<engine::BoxCollider>().SetSize({3000, 1, 3000});
  engine::Object::Instantiate([&](engine::Object& o) {
    auto& gen = o.Add<ResourceGenerator>();
    auto& chunks = o.Add<DrawChunks>();
    chunks.resourceGen = gen;
    gen.drawChunks = chunks;
    gen.mapGenerator = maps;
    gen.noiseData = Noise(2, 20);
    gen.resourcePrefabs = {{Named("pine"), 1}, {Named("rock"), 1}};
    gen.minSpawnHeight = 0.2f;
    gen.maxSpawnHeight = 1;
    gen.density = 6;
    gen.noiseDistribution = engine::Curve::Linear(0, 0, 1, 1);
    gen.randomRotation = {10, 180, 10};
  });
  runtime.Frame(0.02f);
  std::vector<Placed> all;
  for (const auto& [id, ref] : registry.list) all.push_back({id, ref->Name(), ref->transform().Position()});
  return all;
}

TEST(ResourceScatterPeers, OneSeedPlacesTheSameThingsUnderTheSameIdsAnotherSeedOthers) {
  auto first = PeerScatter(77);
  // Two empty results would also be equal, so the comparison means something only once enough has
  // been placed.
  ASSERT_GT(first.size(), 10u);
  EXPECT_EQ(PeerScatter(77), first);
  EXPECT_NE(PeerScatter(78), first);
}

class SpotFillerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registry = &engine::Object::Create("Resources").Add<ResourceManager>();
  }
  std::vector<engine::Ref<engine::Object>> Spots(int n) {
    std::vector<engine::Ref<engine::Object>> spots;
    for (int i = 0; i < n; ++i) {
      auto& spot = engine::Object::Create("spot");
      spot.transform().SetPosition({static_cast<float>(i) * 10, 0, 0});
      spots.emplace_back(spot);
    }
    return spots;
  }
  // How many draws `rand` has made since it was seeded with `seed`.
  static int DrawsMade(int32_t seed, ConsistentRandom& rand) {
    // Takes one more number and looks for it in a fresh sequence. After 3 draws this is the fourth
    // number, which the replay reaches at n = 3. The call moves `rand` on by one, so count before
    // using it further. The result is -1 if nothing matches within 1000 steps.
    int32_t next = rand.Next();
    ConsistentRandom replay(seed);
    for (int n = 0; n < 1000; ++n) {
      if (replay.Next() == next) return n;
    }
    return -1;
  }
  ResourceManager* registry = nullptr;
};

TEST_F(SpotFillerTest, ResourceSpotsLeaveOneFreeAndDrawSixTimesForEach) {
  auto& filler = engine::Object::Create("cave").Add<SpawnResourcesInLocations>();
  filler.positions = Spots(4);
  // With four spots and one kept free, a minimum of 3 leaves 3 as the only possible count, so the
  // totals below are exact.
  filler.minResources = 3;
  filler.lootTables = {{Named("ore"), 1}, {Named("crystal"), 1}};
  ConsistentRandom rand(31);
  filler.SetResources(rand);
  EXPECT_EQ(registry->list.size(), 3u);
  // count, then for each: spot, a spare draw, three turns and the pick
  EXPECT_EQ(DrawsMade(31, rand), 1 + 3 * 6);
  EXPECT_EQ(registry->list.begin()->first, 0);
  // Four resources on four spots would leave none free, and this is refused with an exception.
  filler.minResources = 4;
  EXPECT_THROW(filler.SetResources(rand), std::invalid_argument);
}

TEST_F(SpotFillerTest, OnePowerupSpotTakesOneFreeContainer) {
  auto& filler = engine::Object::Create("house").Add<SpawnPowerupsInLocations>();
  filler.positions = Spots(1);
  filler.powerupChests = {{Named("crate"), 1}};
  ConsistentRandom rand(5);
  filler.SetChests(rand);
  ASSERT_EQ(registry->list.size(), 1u);
  EXPECT_EQ(registry->list.at(0)->Name(), "crate");
  // Unlike the resource spots, a container takes no spare draw and no turns, and a single spot may
  // be filled.
  EXPECT_EQ(DrawsMade(5, rand), 3);  // count, spot, pick
}

}  // namespace
}  // namespace borl
