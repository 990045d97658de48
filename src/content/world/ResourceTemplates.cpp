#include "content/world/ResourceTemplates.h"

#include <stdexcept>
#include <string>

#include "combat/hit/Hitable.h"
#include "content/effects/HitEffects.h"
#include "content/world/WorldLayers.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "items/loot/LootDrop.h"
#include "items/loot/PickupInteract.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "world/registry/SharedId.h"

namespace borl {
namespace {

using content::BreakBurst;
using content::FallingTree;
using content::HitChips;
using content::HitMaterial;
using content::MakeHitNumber;

enum class Shape { None, Trunk, Ball, Box };

enum class HitKind { None, Tree, Rock };
using Tool = InventoryItem::ItemType;

/// How a kind takes hits: its hit points, the tool and tier that hurt it, its chips and what it drops.
struct Toughness {
  HitKind kind = HitKind::None;
  const char* entityName = "";
  const char* showName = "";
  int32_t maxHp = 0;
  Tool tool = Tool::Item;
  int32_t minTier = 0;
  HitMaterial material = HitMaterial::Wood;
  glm::vec4 tint{1};
  const char* drop = "";
  int32_t amount = 1;
};

struct Kind {
  const char* name;
  const char* model;
  Shape shape;
  engine::Vec3 centre;
  engine::Vec3 size;  // trunk: radius, height; ball: radius; box: edges
  int layer;
  Toughness toughness = {};
  const char* pickupItem = nullptr;  // a loose thing that the player takes into the bag with the interact key
  int32_t containerPrice = -1;       // 0 or more: a powerup container opened for this many coins
  bool upright = false;              // modelled y up but placed with +z along the ground's normal
  const char* tag = "";
};

// Times the difficulty's price factor (5 to 8): about what a small chest or two hold, so the first container is
// opened once some coins are in.
constexpr int32_t kCratePrice = 4;

// Bare hands cannot hit: a rock (an axe of tier 0) fells the first tree, flint (a pickaxe of tier 0) breaks the
// first rock, and each ore wants the pickaxe of the metal before it.
constexpr glm::vec4 kBark(0.62f, 0.43f, 0.28f, 1);
// Birch chips show the pale wood under the white bark.
constexpr glm::vec4 kBirchBark(0.86f, 0.74f, 0.56f, 1);
constexpr glm::vec4 kLeaves(0.42f, 0.62f, 0.3f, 1);
constexpr glm::vec4 kStone(0.66f, 0.66f, 0.68f, 1);
constexpr Toughness kTree{HitKind::Tree, "Tree", "树", 40, Tool::Axe, 0, HitMaterial::Wood, kBark, "Wood", 4};
constexpr Toughness kBirch{HitKind::Tree, "Tree", "白桦", 40, Tool::Axe, 0, HitMaterial::Wood, kBirchBark, "Wood", 4};
constexpr Toughness kBush{HitKind::Tree, "Bush", "灌木", 10, Tool::Item, 0, HitMaterial::Wood, kLeaves, "Red Berry", 2};
constexpr Toughness kRock{HitKind::Rock, "Rock", "岩石", 60, Tool::Pickaxe, 0, HitMaterial::Stone, kStone, "Rock", 3};
constexpr Toughness kIron{
    HitKind::Rock, "Iron", "铁矿", 80, Tool::Pickaxe, 1, HitMaterial::Stone, {0.72f, 0.52f, 0.42f, 1}, "Iron Ore", 3};
constexpr Toughness kSilver{
    HitKind::Rock, "Silver", "银矿", 110, Tool::Pickaxe, 2, HitMaterial::Stone, {0.86f, 0.88f, 0.92f, 1},
    "Silver Ore",  3};
constexpr Toughness kAdamantite{HitKind::Rock,      "Adamantite",           "精金矿",         150, Tool::Pickaxe, 3,
                                HitMaterial::Stone, {0.4f, 0.78f, 0.6f, 1}, "Adamantite Ore", 3};
constexpr Toughness kZelkium{HitKind::Rock, "Zelkium", "泽尔金矿",         200,
                             Tool::Pickaxe, 4,         HitMaterial::Stone, {0.66f, 0.45f, 0.9f, 1},
                             "Zelkium Ore", 3};

constexpr Toughness kBarrel{HitKind::Tree, "Barrel", "木桶", 30, Tool::Axe, 0, HitMaterial::Wood, kBark, "Wood", 2};
constexpr Toughness kLog{HitKind::Tree, "Log", "原木", 40, Tool::Axe, 0, HitMaterial::Wood, kBark, "Wood", 4};
constexpr Toughness kLogPile{HitKind::Tree,     "Log Pile", "木材堆", 70, Tool::Axe, 0,
                             HitMaterial::Wood, kBark,      "Wood",   8};
constexpr Toughness kRockPile{HitKind::Rock,      "Rock Pile", "石堆", 60, Tool::Pickaxe, 0,
                              HitMaterial::Stone, kStone,      "Rock", 5};
// A woodman's house stands up to a few strokes of a steel axe.
constexpr Toughness kHouse{HitKind::Tree, "House", "木屋", 400, Tool::Axe, 1, HitMaterial::Wood, kBark, "Plank", 6};
constexpr const char* kCampTag = "Camp";

// Order is free here: the scatter names its kinds, and an id goes to whatever it places.
constexpr Kind kKinds[] = {
    {"Pine", "pine", Shape::Trunk, {0, 3.5f, 0}, {0.55f, 7, 0}, WorldLayers::kObject, kTree},
    {"Oak", "oak", Shape::Trunk, {0, 2.8f, 0}, {0.7f, 5.6f, 0}, WorldLayers::kObject, kTree},
    {"Birch", "birch", Shape::Trunk, {0, 3.5f, 0}, {0.4f, 7, 0}, WorldLayers::kObject, kBirch},
    {"Palm", "palm", Shape::Trunk, {0.6f, 3.5f, 0}, {0.45f, 7, 0}, WorldLayers::kObject, kTree},
    {"Bush", "bush", Shape::Ball, {0, 0.8f, 0}, {1.2f, 0, 0}, WorldLayers::kObject, kBush},
    {"Rock", "rock", Shape::Ball, {0, 0.9f, 0}, {1.7f, 0, 0}, WorldLayers::kObject, kRock},
    {"Iron Rock", "ore_iron", Shape::Ball, {0, 0.9f, 0}, {1.5f, 0, 0}, WorldLayers::kObject, kIron},
    {"Silver Rock", "ore_silver", Shape::Ball, {0, 0.9f, 0}, {1.5f, 0, 0}, WorldLayers::kObject, kSilver},
    {"Adamantite Rock", "ore_adamantite", Shape::Ball, {0, 1.0f, 0}, {1.6f, 0, 0}, WorldLayers::kObject, kAdamantite},
    {"Zelkium Rock", "ore_zelkium", Shape::Ball, {0, 1.1f, 0}, {1.6f, 0, 0}, WorldLayers::kObject, kZelkium},
    // Loose things: a trigger on the interact layer, a little larger than the stone, so it is easy to aim at.
    {"Rock Pickup", "pickup_rock", Shape::Box, {0, 0.3f, 0}, {1.2f, 0.8f, 1.1f}, WorldLayers::kInteract, {}, "Rock"},
    {"Flint Pickup", "pickup_flint", Shape::Box, {0, 0.3f, 0}, {1.1f, 0.7f, 1.0f}, WorldLayers::kInteract, {}, "Flint"},
    {"Powerup Crate",
     "loot_crate",
     Shape::Box,
     {0, 0.5f, 0},
     {1.5f, 1.2f, 1.1f},
     WorldLayers::kInteract,
     {},
     nullptr,
     kCratePrice},
    // The props of a woodman camp: the camp's own search leaves out colliders tagged "Camp".
    {"Barrel",
     "barrel",
     Shape::Box,
     {0, 0.75f, 0},
     {1.1f, 1.5f, 1.1f},
     WorldLayers::kObject,
     kBarrel,
     nullptr,
     -1,
     false,
     kCampTag},
    {"Log",
     "log",
     Shape::Box,
     {0, 0.35f, 0},
     {3.2f, 0.7f, 0.7f},
     WorldLayers::kObject,
     kLog,
     nullptr,
     -1,
     false,
     kCampTag},
    {"Log Pile",
     "log_pile",
     Shape::Box,
     {0, 0.95f, 0},
     {2.2f, 1.9f, 3.0f},
     WorldLayers::kObject,
     kLogPile,
     nullptr,
     -1,
     false,
     kCampTag},
    {"Rock Pile",
     "rock_pile",
     Shape::Ball,
     {0, 0.4f, 0},
     {1.1f, 0, 0},
     WorldLayers::kObject,
     kRockPile,
     nullptr,
     -1,
     false,
     kCampTag},
    {"House",
     "house",
     Shape::Box,
     {0, 3.2f, 0},
     {7, 6.4f, 6},
     WorldLayers::kObject,
     kHouse,
     nullptr,
     -1,
     true,
     kCampTag},
};

// Turns a y-up model so that it stands along its parent's +z.
constexpr float kUprightPitch = 90;

void AddCollider(engine::Object& root, const Kind& kind) {
  switch (kind.shape) {
    case Shape::None:
      return;
    case Shape::Trunk: {
      auto& c = root.Add<engine::CapsuleCollider>();
      c.SetRadius(kind.size.x);
      c.SetHeight(kind.size.y);
      c.SetCenter(kind.centre);
      return;
    }
    case Shape::Ball: {
      auto& c = root.Add<engine::SphereCollider>();
      c.SetRadius(kind.size.x);
      c.SetCenter(kind.centre);
      return;
    }
    case Shape::Box: {
      auto& c = root.Add<engine::BoxCollider>();
      c.SetSize(kind.size);
      c.SetCenter(kind.centre);
      // Loose things are aimed at; everything else is bumped into.
      c.SetTrigger(kind.toughness.kind == HitKind::None);
      return;
    }
  }
}

const InventoryItem* ItemNamed(const char* name) {
  return ItemManager::Instance ? ItemManager::Instance->GetItemByName(name) : nullptr;
}

void AddHitable(engine::Object& root, const Kind& kind) {
  const Toughness& t = kind.toughness;
  HitableResource& hitable = t.kind == HitKind::Tree ? static_cast<HitableResource&>(root.Add<HitableTree>())
                                                     : static_cast<HitableResource&>(root.Add<HitableRock>());
  hitable.entityName = t.entityName;
  hitable.showName = t.showName;
  hitable.maxHp = t.maxHp;
  hitable.compatibleItem = t.tool;
  hitable.minTier = t.minTier;
  hitable.materialColor = t.tint;
  hitable.dropItem = ItemNamed(t.drop);
  hitable.amount = t.amount;
  // A resource's loot table is the one named like its kind.
  hitable.dropTable = LootTable::Get().Find(kind.name);
  hitable.hitFx = HitChips(t.material);
  hitable.numberFx = MakeHitNumber;
  // A tree falls over; everything else bursts where it stood.
  bool falls = t.kind == HitKind::Tree && kind.shape == Shape::Trunk;
  hitable.destroyFx = falls ? FallingTree(kind.model) : BreakBurst(t.material);
}

}  // namespace

ObjectTemplate ResourceTemplate(std::string_view name) {
  for (const Kind& kind : kKinds) {
    if (name != kind.name) continue;
    return [&kind](engine::Object& root) {
      root.SetName(kind.name);
      engine::Object& body = kind.upright ? root.AddChild("Upright") : root;
      if (kind.upright) body.transform().SetLocalRotation(engine::Euler(kUprightPitch, 0, 0));
      engine::assets::AssetLibrary::Get().GetModel(kind.model)->Build(body);
      root.SetLayerRecursively(kind.layer);
      AddCollider(body, kind);
      root.SetTag(kind.tag);
      body.SetTag(kind.tag);
      if (kind.pickupItem != nullptr) {
        auto& pickup = root.Add<PickupInteract>();
        pickup.item = &ItemTable::Get().Named(kind.pickupItem);
        pickup.amount = 1;
        return;
      }
      if (kind.containerPrice >= 0) {
        root.Add<LootContainerInteract>().price = kind.containerPrice;
        return;
      }
      if (kind.toughness.kind == HitKind::None) {
        root.Add<SharedId>();
        return;
      }
      AddHitable(root, kind);
    };
  }
  throw std::out_of_range("no resource kind named \"" + std::string(name) + "\"");
}

std::vector<HitableKindNames> HitableResourceKinds() {
  std::vector<HitableKindNames> names;
  for (const Kind& kind : kKinds) {
    if (kind.toughness.kind != HitKind::None) names.push_back({kind.name, kind.toughness.drop});
  }
  return names;
}

}  // namespace borl
