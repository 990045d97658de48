#include "content/world/Island.h"

#include "content/world/IslandScatter.h"
#include "content/world/IslandSettings.h"
#include "content/world/IslandStructures.h"
#include "content/world/WorldLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Object.h"
#include "world/culling/DrawGrass.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/resources/GenerateAllResources.h"
#include "world/resources/GenerateNavmesh.h"
#include "world/terrain/ColorAtmosphere.h"
#include "world/terrain/MapDisplay.h"
#include "world/terrain/TerrainTiles.h"
#include "world/terrain/World.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

constexpr float kSeaSize = 8000;  // to the horizon beyond the island's 2,880
constexpr int kSeaCells = 24;
constexpr float kSeaSheet = 0.2f;
constexpr float kLowestWalkable = 3;  // a little under the sea: mobs wade into the shallows
constexpr float kApronWidth = 1600;
constexpr float kApronDepth = 90;

engine::Object& MakeTerrain(MapGenerator& maps) {
  auto& terrain = engine::Object::Create("Terrain");
  terrain.SetTag(kTerrainTag);
  terrain.SetLayer(WorldLayers::kGround);
  terrain.transform().SetLocalScale({IslandSettings::kWorldScale, 1, IslandSettings::kWorldScale});
  auto& display = terrain.Add<MapDisplay>();
  auto& tiles = terrain.Add<TerrainTiles>();
  tiles.material = maps.terrainMaterial;
  display.meshFilter = tiles;
  display.meshCollider = terrain.Add<engine::MeshCollider>();
  return terrain;
}

// The sea floor beyond the terrain's square, falling away from its border, so that the water deepens out to sea
// instead of ending at a shelf.
engine::Object& MakeSeabed(const std::shared_ptr<engine::Material>& material) {
  auto mesh = std::make_shared<engine::render::Mesh>();
  float inner = static_cast<float>(MapGenerator::mapChunkSize - 1) * 0.5f * IslandSettings::kWorldScale;
  float outer = inner + kApronWidth;
  const glm::vec2 corners[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};  // clockwise seen from above
  for (const glm::vec2& c : corners) {
    mesh->positions.emplace_back(c.x * inner, 0.0f, c.y * inner);
    mesh->positions.emplace_back(c.x * outer, -kApronDepth, c.y * outer);
  }
  for (uint32_t side = 0; side < 4; ++side) {
    uint32_t a = side * 2, b = ((side + 1) % 4) * 2;
    mesh->indices.insert(mesh->indices.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  auto& seabed = engine::Object::Create("Seabed");
  auto& renderer = seabed.Add<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.SetMaterial(material);
  renderer.castShadows = false;
  return seabed;
}

engine::Object& MakeSea() {
  auto& sea = engine::Object::Create("Sea");
  sea.SetLayer(WorldLayers::kWater);
  sea.transform().SetPosition({0, IslandSettings::SeaLevel(), 0});
  // A thin sheet on the water's layer that the shore search of the boat's placement finds; it meets no body.
  auto& surface = sea.Add<engine::BoxCollider>();
  surface.SetSize({kSeaSize, kSeaSheet, kSeaSize});
  surface.SetCenter({0, -kSeaSheet * 0.5f, 0});
  surface.SetTrigger(true);
  auto& physics = engine::PhysicsWorld::Get();
  for (int layer = 0; layer < engine::Layers::kCount; ++layer)
    physics.SetLayersCollide(WorldLayers::kWater, layer, false);
  auto& renderer = sea.Add<engine::MeshRenderer>();
  renderer.mesh = engine::render::Shapes::Plane(kSeaSize, kSeaCells);
  renderer.SetMaterial(engine::Material::Create("Water"));
  renderer.castShadows = false;
  return sea;
}

}  // namespace

Island BuildIsland(const IslandHolders& holders) {
  WorldLayers::Name();
  WorldLayers::SetCollisions();
  Island island;
  island.registry = engine::Object::Create("Resource Manager").Add<ResourceManager>();
  island.zones = engine::Object::Create("Zone Manager").Add<MobZoneManager>();

  auto terrainMaterial = engine::Material::Create("Terrain");
  terrainMaterial->cull = engine::CullMode::Off;  // the tiles' skirts are seen from both sides
  auto layers = IslandSettings::Layers();
  auto grassMaterial = engine::Material::Create("Grass");

  // The seed tints the ground layer before the map generator hands the layers to the material.
  engine::Object::Instantiate([&](engine::Object& o) {
    o.SetName("Atmosphere");
    auto& a = o.Add<ColorAtmosphere>();
    a.textureData = layers;
    a.colorRange = IslandSettings::GroundColours();
    a.grassColorRange = IslandSettings::GrassColours();
    a.grass = grassMaterial;
    a.fogColors = IslandSettings::FogColours();
  });

  auto fillMaps = [&](MapGenerator& m) {
    m.drawMode = MapGenerator::DrawMode::Mesh;
    m.noiseData = IslandSettings::Noise();
    m.terrainData = IslandSettings::Terrain();
    m.textureData = layers;
    m.terrainMaterial = terrainMaterial;
  };
  MapGenerator* maps = nullptr;
  if (holders.mapGenerator != nullptr) {
    // Layers and heights that its creation could not hand to the material yet go there when the map is made.
    maps = &holders.mapGenerator->Add<MapGenerator>();
    fillMaps(*maps);
  } else {
    maps = engine::Object::Instantiate([&](engine::Object& o) {
             o.SetName("Map Generator");
             fillMaps(o.Add<MapGenerator>());
           }).Get<MapGenerator>();
  }
  island.mapGenerator = maps;

  engine::Object& terrain = MakeTerrain(*maps);
  engine::Object& sea = MakeSea();
  MakeSeabed(terrainMaterial);
  island.world = engine::Object::Create("World").Add<World>();
  island.world->worldMesh = terrain;
  island.world->water = sea;

  auto& grass = engine::Object::Create("Grass");
  auto& grassRenderer = grass.Add<engine::GrassRenderer>();
  grassRenderer.material = grassMaterial;
  island.grass = engine::Object::Instantiate([&](engine::Object& o) {
                   o.SetName("Grass Painter");
                   auto& g = o.Add<DrawGrass>();
                   g.filter = grassRenderer;
                   g.grassObject = grass;
                   g.hitMask = engine::Layers::Bit(WorldLayers::kGround);
                   g.AdjustedColor = {0.8f, 0.84f, 0.8f, 1};
                   g.rangeR = g.rangeG = g.rangeB = 0.2f;
                   g.sizeWidth = 0.6f;
                   g.sizeLength = 1.0f;
                   g.chunkDensity = 14;
                   g.jitter = 1;
                   g.normalLimit = 0.25f;
                 }).Get<DrawGrass>();

  engine::Object& root = holders.resourceRoot ? *holders.resourceRoot : engine::Object::Create("Resources");
  root.SetActive(false);
  auto& all = root.Add<GenerateAllResources>();
  // The boat is placed first, so that the guardians' shrines find it when they start.
  all.spawnersFirst = {MakeBoatPlacement(root)};
  // The structures and zones come before the scatter, which fills the island around them.
  all.spawners = MakeIslandStructures(root);
  for (auto& scatter : MakeIslandScatter(*maps, root)) all.spawners.push_back(scatter);
  island.resourceRoot = root;
  island.resources = all;

  auto& navigation =
      (holders.navigation ? *holders.navigation : engine::Object::Create("Navigation")).Add<GenerateNavmesh>();
  navigation.surface.ground = *terrain.Get<MapDisplay>();
  navigation.surface.lowestWalkable = kLowestWalkable;
  island.navigation = navigation;
  return island;
}

}  // namespace borl
