/*
 * Builds the switched-off spawner objects that later fill the island with structures, mobs and
 * food. Holder makes a named, inactive child with one spawner on it, and MakeIslandStructures then
 * fills in its templates, counts and masks and appends it to the returned list. The templates and
 * zone makers are stored as callables, so no ruin, mob zone or pickup exists until a spawner runs
 * them. The boat placement is made by a separate call and is not part of that list.
 */
#include "content/world/IslandStructures.h"

#include <string>

#include "combat/mobs/MobType.h"
#include "content/boat/BoatTemplate.h"
#include "content/shrines/ShrineTemplates.h"
#include "content/world/StructureTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Object.h"
#include "items/loot/PickupInteract.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemTable.h"
#include "world/structures/GenerateBoat.h"
#include "world/structures/StructureSpawner.h"
#include "world/zones/MobZone.h"
#include "world/zones/SpawnZone.h"

namespace borl {
namespace {

using content::StructureTemplate;
using engine::Object;

engine::LayerMask Ground() {
  return engine::Layers::Bit(WorldLayers::kGround);
}

engine::LayerMask GroundAndObject() {
  return Ground() | engine::Layers::Bit(WorldLayers::kObject);
}

// --- how many of each ---
constexpr int32_t kRuinTries = 14;
constexpr int32_t kShackTries = 24;
constexpr int32_t kShrineTries = 14;
// The larger number comes first here, matching the order of Loop's last two parameters.
constexpr int32_t kMostCamps = 3, kFewestCamps = 2;
constexpr int32_t kMostCaves = 6, kFewestCaves = 3;
// Passed to Loop as both the most and the fewest, which fixes the count at one.
constexpr int32_t kFigures = 1;
constexpr int32_t kMobZoneTries = 40;
constexpr int32_t kFoodZoneTries = 40;
// Zone generators draw from the seed plus an offset of their own, from 1000 up.
constexpr int32_t kMobZoneSeedOffset = 1000;
// Must stay different from the mob offset: both generators make 40 tries, and equal offsets would
// start them from the same seed.
constexpr int32_t kFoodZoneSeedOffset = 1001;

// --- the zones ---
struct ZoneTuning {
  int32_t cap;
  float roam;
  float render;
  float respawn;  // seconds; negative never
};
// In field order: at most 3 entities, a roam distance of 25, a render distance of 160 and a
// respawn after 150 seconds.
constexpr ZoneTuning kMobZone{3, 25, 160, 150};
constexpr ZoneTuning kFoodZone{4, 14, 120, 90};

// A name to look up when the spawners are made, and its weight within its own list. The zone mobs'
// weights add up to 10, so Cow holds 3 parts of 10.
struct Weighted {
  const char* name;
  float weight;
};
// The mobs that keep to their grassland zones; the night brings the rest.
constexpr Weighted kZoneMobs[] = {{"Cow", 3}, {"Goblin", 2}, {"Wolf", 2}, {"Boar", 3}};
constexpr Weighted kZoneFood[] = {{"Red Berry", 4}, {"Brown Shroom", 3}, {"Apple", 2}, {"Scarlet Shroom", 1}};

// Loose food is drawn a few times its bag size, so that it is seen from a walk.
constexpr float kFoodScale = 3;
constexpr engine::Vec3 kFoodTrigger{1.2f, 1.2f, 1.2f};

// Sets what both zone types share. The mob zone's wider mask is not covered here, so MakeMobZone
// sets it itself.
void Tune(SpawnZone& zone, const ZoneTuning& t) {
  zone.entityCap = t.cap;
  zone.roamDistance = t.roam;
  zone.renderDistance = t.render;
  zone.respawnTime = t.respawn;
  zone.whatIsGround = Ground();
}

void MakeMobZone(Object& root) {
  root.SetName("Mob Zone");
  auto& zone = root.Add<MobZone>();
  Tune(zone, kMobZone);
  zone.whatIsGroundAndObject = GroundAndObject();
}

// The scale sits on the "Look" child and not on the root, so the trigger's size stays in unscaled
// units. The pickup keeps the item's address, so the item must outlive it.
void MakeFoodPickup(Object& root, const InventoryItem& item) {
  root.SetName(item.name);
  root.SetLayer(WorldLayers::kInteract);
  Object& look = root.AddChild("Look");
  look.transform().SetLocalScale(engine::Vec3(kFoodScale));
  engine::assets::AssetLibrary::Get().GetModel(item.model)->Build(look);
  // Comes after Build so that the objects the model adds get the interact layer too.
  look.SetLayerRecursively(WorldLayers::kInteract);
  auto& trigger = root.Add<engine::BoxCollider>();
  trigger.SetSize(kFoodTrigger);
  // Half the height, 0.6, puts the trigger's bottom at the root's origin and its top at 1.2.
  trigger.SetCenter({0, kFoodTrigger.y * 0.5f, 0});
  trigger.SetTrigger(true);
  auto& pickup = root.Add<PickupInteract>();
  pickup.item = &item;
  pickup.amount = 1;
}

void MakeFoodZone(Object& root) {
  root.SetName("Food Zone");
  auto& zone = root.Add<GrowableFoodZone>();
  Tune(zone, kFoodZone);
  zone.pickupPrefab = MakeFoodPickup;
}

// --- the spawners ---

template <class Spawner>
Spawner& Holder(Object& parent, const char* name) {
  Object& object = parent.AddChild(name);
  // Switched off before the spawner is added, so that callers can fill in its fields before it
  // runs.
  object.SetActive(false);
  auto& spawner = object.Add<Spawner>();
  spawner.whatIsTerrain = Ground();
  return spawner;
}

template <class Spawner>
Spawner& Loop(Object& parent, const char* name, const char* kind, int32_t most, int32_t fewest) {
  auto& spawner = Holder<Spawner>(parent, name);
  spawner.structurePrefabs = {{StructureTemplate(kind), 1}};
  spawner.maxCaves = most;
  spawner.minCaves = fewest;
  return spawner;
}

}  // namespace

engine::Ref<Object> MakeBoatPlacement(Object& parent) {
  Object& holder = parent.AddChild("Boat Placement");
  holder.SetActive(false);
  auto& placement = holder.Add<GenerateBoat>();
  placement.whatIsWater = engine::Layers::Bit(WorldLayers::kWater);
  placement.whatIsLand = Ground();
  placement.boatPrefab = content::MakeBoat;
  return holder;
}

std::vector<engine::Ref<Object>> MakeIslandStructures(Object& parent) {
  std::vector<engine::Ref<Object>> made;
  // The order of the keep calls is the order of the returned list, and so the order in which the
  // spawners are switched on.
  auto keep = [&made](engine::Component& c) { made.emplace_back(c.GetObject()); };

  auto& ruins = Holder<StructureSpawner>(parent, "Ruins");
  ruins.structurePrefabs = {{StructureTemplate("Ruin"), 1}};
  ruins.nShrines = kRuinTries;
  keep(ruins);

  auto& shacks = Holder<StructureSpawnerWithChests>(parent, "Shacks");
  shacks.structurePrefabs = {{StructureTemplate("Shack"), 1}};
  shacks.nShrines = kShackTries;
  keep(shacks);

  // The combat and boss shrines and the respawn totems, scattered over the grass like the ruins.
  auto& shrines = Holder<StructureSpawner>(parent, "Shrines");
  // The weights add up to 6: three parts combat shrine, one part boss shrine, two parts respawn
  // totem.
  shrines.structurePrefabs = {{content::ShrineTemplate("CombatShrine"), 3},
                              {content::ShrineTemplate("BossShrine"), 1},
                              {content::ShrineTemplate("RespawnTotem"), 2}};
  shrines.nShrines = kShrineTries;
  keep(shrines);

  // The camp houses' weighted list lives on an object that is never switched on.
  Object& houseList = parent.AddChild("Camp Houses");
  // This object is not passed to keep, so callers never receive it to switch on. Its spawner
  // serves as data that the camps refer to.
  houseList.SetActive(false);
  auto& houses = houseList.Add<StructureSpawner>();
  houses.structurePrefabs = {{StructureTemplate("House"), 1}};
  auto& camps = Holder<CampSpawner>(parent, "Camps");
  camps.structurePrefabs = {{content::CampTemplate(houses), 1}};
  camps.houses = houses;
  camps.maxCaves = kMostCamps;
  camps.minCaves = kFewestCamps;
  keep(camps);

  keep(Loop<CaveSpawner>(parent, "Caves", "Cave", kMostCaves, kFewestCaves));
  keep(Loop<GrubbinSpawner>(parent, "Figure", "Figure", kFigures, kFigures));
  // The five guardians, typed Red, Yellow, Green, Blue and Pink in placement order.
  auto& guardians = Holder<GuardianSpawner>(parent, "Guardians");
  guardians.structurePrefabs = {{content::ShrineTemplate("GuardianShrine"), 1}};
  // Only the upper count is set here; minCaves keeps its default.
  guardians.maxCaves = GuardianSpawner::kGuardianCount;
  keep(guardians);

  auto& mobZones = Holder<MobZoneGenerator>(parent, "Mob Zones");
  mobZones.spawnZone = MakeMobZone;
  mobZones.nZones = kMobZoneTries;
  mobZones.seedOffset = kMobZoneSeedOffset;
  for (const Weighted& w : kZoneMobs) {
    // A mob missing from the table is skipped together with its weight, so entities and weights
    // stay matched index by index.
    if (const MobType* type = MobTable::Get().Find(w.name)) {
      mobZones.entities.push_back(type);
      mobZones.weights.push_back(w.weight);
    }
  }
  keep(mobZones);

  auto& foodZones = Holder<PickupZoneGenerator>(parent, "Food Zones");
  foodZones.spawnZone = MakeFoodZone;
  foodZones.nZones = kFoodZoneTries;
  foodZones.seedOffset = kFoodZoneSeedOffset;
  for (const Weighted& w : kZoneFood) {
    // Named gives a reference, so there is no missing case to skip here as there is for the mobs.
    foodZones.entities.push_back(&ItemTable::Get().Named(w.name));
    foodZones.weights.push_back(w.weight);
  }
  keep(foodZones);
  return made;
}

}  // namespace borl
