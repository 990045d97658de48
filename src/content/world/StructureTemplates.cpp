/*
 * Turns structure names into templates: callables that build a model, its colliders and its
 * gameplay components into an empty object. StructureTemplate picks a plain function by name,
 * while CampTemplate and ShipChestTemplate wrap a maker that needs an argument. The makers share
 * helpers for models, solid boxes, spawn spots and chest parts. Order matters within a maker: the
 * model is built first, then the whole tree is put on the object layer, and only then come the
 * parts with a layer of their own. Chests, crates and ore are not built here but left to spawner
 * components that hold spots and weighted templates.
 */
#include "content/world/StructureTemplates.h"

#include <stdexcept>
#include <string>

#include "combat/mobs/MobType.h"
#include "content/world/ResourceTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "items/chests/Chest.h"
#include "items/loot/LootDrop.h"
#include "items/loot/PickupInteract.h"
#include "items/registry/InventoryItem.h"
#include "world/registry/AddToResources.h"
#include "world/registry/SharedId.h"
#include "world/resources/SpotFillers.h"
#include "world/structures/Cave.h"
#include "world/structures/GenerateCamp.h"
#include "world/structures/GrubbinInteract.h"
#include "world/structures/StructureSpawner.h"
#include "world/zones/MobZone.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec3;

constexpr const char* kCampTag = GenerateCamp::kCampTag;
constexpr float kUprightPitch = 90;  // a y-up model under it stands along its parent's +z
constexpr float kChestSoundRange = 40;
// Applies to each chest that ChestParts builds, so loot chests and ship chests get 21 as well.
constexpr int32_t kCampChestSize = 21;
// A camp keeps close around its totem, so that it reads as one place.
constexpr float kCampRadius = 36;

// A box in the local space of the object it is added to, with full edge lengths. A centre height
// of 0.45 with a size of 0.9 spans 0 to 0.9.
struct Box {
  Vec3 centre;
  Vec3 size;
};

// Hands the parent back so that Upright can build and return its body in one step.
Object& Model(Object& parent, const char* model) {
  engine::assets::AssetLibrary::Get().GetModel(model)->Build(parent);
  return parent;
}

/// A child turned so that the y-up model built into it stands along the root's +z, which the spawners lay
/// along the ground's normal.
Object& Upright(Object& root, const char* model) {
  Object& body = root.AddChild("Upright");
  body.transform().SetLocalRotation(engine::Euler(kUprightPitch, 0, 0));
  return Model(body, model);
}

// Each box gets a child of its own, so one body can carry several, each with its own tag. The
// layer is set here because the makers call this after their recursive layer change.
void Solid(Object& body, const Box& box, const char* tag = "") {
  Object& part = body.AddChild("Collider");
  part.SetLayer(WorldLayers::kObject);
  part.SetTag(tag);
  auto& c = part.Add<engine::BoxCollider>();
  c.SetCenter(box.centre);
  c.SetSize(box.size);
}

// Makes empty marker children named Spot0, Spot1 and so on, in the order given. Positions are
// local to the body, so under an upright body y is still the height.
std::vector<engine::Ref<Object>> Spots(Object& body, std::initializer_list<Vec3> places) {
  std::vector<engine::Ref<Object>> spots;
  int n = 0;
  for (const Vec3& p : places) {
    Object& spot = body.AddChild("Spot" + std::to_string(n++));
    spot.transform().SetLocalPosition(p);
    spots.emplace_back(spot);
  }
  return spots;
}

// Throws on an unknown table, so a misspelt name stops the build instead of leaving a null table
// in a spawner. The lookup happens when the structure is built, not when its template is fetched.
const LootDrop* Table(const char* name) {
  const LootDrop* table = LootTable::Get().Find(name);
  if (table == nullptr) throw std::out_of_range(std::string("no loot table \"") + name + "\"");
  return table;
}

/// The chest parts: a trigger on the interact layer that carries the chest and its interactable, and the sounds.
template <class Interact>
Interact& ChestParts(Object& root, Vec3 size, float height) {
  auto& audio = root.Add<engine::AudioSource>();
  audio.placed = true;
  audio.maxDistance = kChestSoundRange;
  root.Add<ChestSfx>().audio = audio;
  // Callers must change layers recursively before ChestParts; doing it afterwards would take this
  // child off the interact layer.
  Object& storage = root.AddChild("Storage");
  storage.SetLayer(WorldLayers::kInteract);
  auto& trigger = storage.Add<engine::BoxCollider>();
  trigger.SetSize(size);
  trigger.SetCenter({0, height, 0});
  trigger.SetTrigger(true);
  auto& chest = storage.Add<Chest>();
  chest.chestSize = kCampChestSize;
  auto& interact = storage.Add<Interact>();
  interact.chest = chest;
  interact.state = OtherInput::CraftingState::Chest;
  return interact;
}

// The trigger is larger than the solid box on each axis, 1.8 by 1.4 by 1.3 around 1.4 by 1.0 by
// 0.85, so a ray from outside meets it first. The chest holds no loot table; ChestSpots sets one
// beside it on the spawner.
void MakeLootChest(Object& root) {
  root.SetName("Loot Chest");
  Model(root, "item_chest");
  root.SetLayerRecursively(WorldLayers::kObject);
  Solid(root, {{0, 0.5f, 0}, {1.4f, 1.0f, 0.85f}});
  ChestParts<ChestInteract>(root, {1.8f, 1.4f, 1.3f}, 0.6f);
}

// The spawner goes on the root but its spots go under the body, so they follow the body's turn.
// Both are the same object when nothing is turned.
void PowerupSpots(Object& root, Object& body, std::initializer_list<Vec3> places) {
  auto& powerups = root.Add<SpawnPowerupsInLocations>();
  powerups.positions = Spots(body, places);
  powerups.powerupChests = {{ResourceTemplate("Powerup Crate"), 1}};
}

void ChestSpots(Object& root, Object& body, const char* table, std::initializer_list<Vec3> places) {
  auto& chests = root.Add<SpawnChestsInLocations>();
  chests.positions = Spots(body, places);
  chests.lootTables = {{Table(table), 1}};
  chests.chest = MakeLootChest;
}

// --- structures ---

void MakeRuin(Object& root) {
  root.SetName("Ruin");
  root.Add<SharedId>();
  Model(root, "ruin");
  root.SetLayerRecursively(WorldLayers::kObject);
  Solid(root, {{0, 0.45f, 0}, {9, 0.9f, 7}});
  // Each point is a pillar's foot. Raising the centre by 4 makes the box of height 8 stand from 0
  // to 8.
  for (Vec3 p : {Vec3(-3, 0, -2), Vec3(3, 0, -2), Vec3(-3, 0, 2), Vec3(3, 0, 2)}) {
    Solid(root, {p + Vec3(0, 4, 0), {1.1f, 8, 1.1f}});
  }
}

// A lean-to of planks over a raised floor, with its chests and crates under the roof. Modelled y up, placed +z up.
void MakeShack(Object& root) {
  root.SetName("Shack");
  root.Add<SharedId>();
  Object& body = Upright(root, "shack");
  root.SetLayerRecursively(WorldLayers::kObject);
  // The floor's top is at 0.5, which is also the height of the chest and crate spots below and the
  // bottom of both walls. Change them together.
  Solid(body, {{0, 0.25f, 0}, {8, 0.5f, 6}});
  Solid(body, {{0, 2.7f, -2.6f}, {7.4f, 4.4f, 0.3f}});
  Solid(body, {{-3.6f, 1.6f, 0}, {0.3f, 2.2f, 5}});
  ChestSpots(root, body, "Chest", {{-1.6f, 0.5f, -1.4f}, {1.0f, 0.5f, -1.5f}, {-2.4f, 0.5f, 1.2f}});
  PowerupSpots(root, body, {{0.6f, 0.5f, 1.2f}, {2.6f, 0.5f, 1.0f}});
}

// A rock mound with a dark mouth; inside and around it, chests and ore.
void MakeCave(Object& root) {
  root.SetName("Cave");
  root.Add<SharedId>();
  Object& body = Upright(root, "cave");
  root.SetLayerRecursively(WorldLayers::kObject);
  // The box covers x from -6.5 to 6.5 and z from -6.5 to 2.5. The chest and ore spots below all
  // lie outside it, so moving or enlarging it means checking them again.
  Solid(body, {{0, 3, -2}, {13, 7, 9}});
  auto& cave = root.Add<Cave>();
  // Searches the built model, so it must follow Upright. If no mesh is found, rend is left unset.
  if (auto* mesh = body.GetInChildren<engine::MeshRenderer>(true)) cave.rend = *mesh;
  // Written out instead of calling ChestSpots, because the cave needs a reference to the spawner
  // and ChestSpots returns none.
  auto& chests = body.Add<SpawnChestsInLocations>();
  chests.positions = Spots(body, {{-1.2f, 0, 5.2f}, {1.4f, 0, 5.6f}});
  chests.lootTables = {{Table("Cave Chest"), 1}};
  chests.chest = MakeLootChest;
  cave.chestSpawner = chests;
  auto& ores = body.Add<SpawnResourcesInLocations>();
  ores.positions = Spots(body, {{-6, 0, 5}, {6, 0, 4.5f}, {-8, 0, -1}, {8.5f, 0, 0}, {0, 0, -9}});
  ores.minResources = 2;
  ores.randomRotation = false;
  ores.lootTables = {{ResourceTemplate("Iron Rock"), 4},
                     {ResourceTemplate("Silver Rock"), 2},
                     {ResourceTemplate("Adamantite Rock"), 1}};
}

// The rare figure: a little statue on a pedestal. Modelled y up, placed +z up.
void MakeFigure(Object& root) {
  root.SetName("Figure");
  Object& body = Upright(root, "figure");
  root.SetLayerRecursively(WorldLayers::kObject);
  Solid(body, {{0, 0.5f, 0}, {1.6f, 1, 1.6f}});
  Object& use = body.AddChild("Use");
  use.SetLayer(WorldLayers::kInteract);
  auto& trigger = use.Add<engine::BoxCollider>();
  // Spans heights 0.2 to 3.8 and is wider than the pedestal, 2 against 1.6, so the figure can be
  // aimed at from any side.
  trigger.SetCenter({0, 2, 0});
  trigger.SetSize({2, 3.6f, 2});
  trigger.SetTrigger(true);
  use.Add<GrubbinInteract>();
}

// --- the camp ---

void MakeChiefChest(Object& root) {
  root.SetName("Chief Chest");
  root.Add<SharedId>();
  Model(root, "chief_chest");
  root.SetLayerRecursively(WorldLayers::kObject);
  // The tag makes the camp's own search leave this collider out, so the chest does not count as an
  // obstacle there.
  Solid(root, {{0, 0.6f, 0}, {2.0f, 1.2f, 1.2f}}, kCampTag);
  ChestParts<ChiefChestInteract>(root, {2.6f, 1.8f, 1.8f}, 0.7f);
  root.Add<AddToResources>().chest = true;
  root.Add<StartChest>().loot = Table("Camp Chest");
}

// Looks and measures the same as a loot chest, but carries its own shared id and takes a ready
// list of items instead of a table.
void MakeShipChest(Object& root, const std::vector<const InventoryItem*>& loot) {
  root.SetName("Ship Chest");
  root.Add<SharedId>();
  Model(root, "item_chest");
  root.SetLayerRecursively(WorldLayers::kObject);
  Solid(root, {{0, 0.5f, 0}, {1.4f, 1.0f, 0.85f}});
  ChestParts<ChestInteract>(root, {1.8f, 1.4f, 1.3f}, 0.6f);
  root.Add<AddToResources>().chest = true;
  root.Add<ShipChest>().spawnLoot = loot;
}

void MakeHut(Object& root) {
  root.SetName("Hut");
  Model(root, "hut");
  root.SetLayerRecursively(WorldLayers::kObject);
  Solid(root, {{0, 1.6f, 0}, {5.6f, 3.2f, 5.6f}}, kCampTag);
  // Starts at 3.1, just under the lower box's top at 3.2, so there is no gap between the two.
  Solid(root, {{0, 4.6f, 0}, {5, 3, 5}}, kCampTag);
  // The hut's chests stand at its door and by its wall.
  ChestSpots(root, root, "Chest", {{1.6f, 0, 3.6f}, {-1.8f, 0, 3.4f}, {3.6f, 0, 0.5f}});
}

void MakeFireplace(Object& root) {
  root.SetName("Fireplace");
  Model(root, "fireplace");
  root.SetLayerRecursively(WorldLayers::kObject);
  Solid(root, {{0, 0.3f, 0}, {2.6f, 0.6f, 2.6f}}, kCampTag);
}

// The kind is looked up each time a prop is built, so an unknown name throws then and not when the
// camp is set up.
void MakeCampProp(Object& root, const char* kind) {
  ResourceTemplate(kind)(root);
}

void MakeHouse(Object& root) {
  ResourceTemplate("House")(root);
  // Depends on ResourceTemplate naming the turned child "Upright" for kinds marked upright;
  // renaming it there ends in the throw below.
  Object* body = root.FindChild("Upright");
  if (body == nullptr) throw std::logic_error("the house template has no upright body");
  Solid(*body, {{0, 5.6f, 0}, {6.4f, 2.4f, 5}}, kCampTag);
  ChestSpots(root, *body, "Chest", {{-2, 0.4f, -1.6f}, {2, 0.4f, -1.8f}, {1.6f, 0.4f, 3.6f}});
  PowerupSpots(root, *body, {{-1.8f, 0.4f, 4}, {2.6f, 0.4f, 4.2f}});
}

// The camp's middle: its totem, the camp builder and what it places.
void MakeCamp(Object& root, const engine::Ref<StructureSpawner>& houses) {
  root.SetName("Camp");
  root.Add<SharedId>();
  Model(root, "camp_totem");
  root.SetLayerRecursively(WorldLayers::kObject);
  Solid(root, {{0, 4.9f, 0}, {1.7f, 9.8f, 1.7f}}, kCampTag);
  auto& camp = root.Add<GenerateCamp>();
  camp.campRadius = kCampRadius;
  // The dwellers are the woodmen of the mob table, looked up by name.
  camp.mobType = MobTable::Get().Find(MobZone::kWoodmanType);
  camp.whatIsGround = engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject);
  camp.whatIsGroundAndObject = camp.whatIsGround;
  // These are only stored here; GenerateCamp decides when and where to run them.
  camp.chiefChest = MakeChiefChest;
  camp.hut = MakeHut;
  camp.fireplace = MakeFireplace;
  camp.barrel = [](Object& o) { MakeCampProp(o, "Barrel"); };
  camp.log = [](Object& o) { MakeCampProp(o, "Log"); };
  camp.logPile = [](Object& o) { MakeCampProp(o, "Log Pile"); };
  camp.rockPile = [](Object& o) { MakeCampProp(o, "Rock Pile"); };
  camp.houseSpawner = houses;
}

}  // namespace

// Names must match exactly, including case and spaces. An unknown one throws at once, before
// anything is built.
ObjectTemplate StructureTemplate(std::string_view kind) {
  if (kind == "Ruin") return MakeRuin;
  if (kind == "Shack") return MakeShack;
  if (kind == "Cave") return MakeCave;
  if (kind == "Figure") return MakeFigure;
  if (kind == "Loot Chest") return MakeLootChest;
  if (kind == "Chief Chest") return MakeChiefChest;
  if (kind == "Hut") return MakeHut;
  if (kind == "Fireplace") return MakeFireplace;
  if (kind == "House") return MakeHouse;
  throw std::out_of_range("no structure named \"" + std::string(kind) + "\"");
}

// The reference is captured by value, since the template may run long after this call has
// returned.
ObjectTemplate CampTemplate(const engine::Ref<StructureSpawner>& houses) {
  return [houses](Object& root) { MakeCamp(root, houses); };
}

// The template owns the list but not the items, which must outlive it. Running it leaves the list
// unchanged, so it can be run again.
ObjectTemplate ShipChestTemplate(std::vector<const InventoryItem*> loot) {
  return [loot = std::move(loot)](Object& root) { MakeShipChest(root, loot); };
}

}  // namespace borl::content
