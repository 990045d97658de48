#include "content/items/MatchItems.h"

#include "combat/hit/Hitable.h"
#include "content/effects/HitEffects.h"
#include "content/world/WorldLayers.h"
#include "core/match/GameManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/WorldOverlay.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/interact/DetectInteractables.h"
#include "items/pickups/FallIfNotGrounded.h"
#include "items/pickups/Item.h"
#include "items/registry/ItemManager.h"
#include "items/stations/ProcessingStations.h"
#include "player/panel/OtherInput.h"

namespace borl::content {
namespace {

using engine::Object;

// A dropped stack is light and rolls a little before it rests.
constexpr float kDropMass = 0.4f;
constexpr float kDropDrag = 0.6f;
constexpr float kDropAngularDrag = 2;
constexpr float kDropBodyRadius = 0.3f;
// The trigger is larger than the body, so walking by collects it.
constexpr engine::Vec3 kDropTrigger{1.4f, 1.4f, 1.4f};
constexpr float kLabelFont = 20;
constexpr float kLabelRange = 30;
// Chest sounds carry this far.
constexpr float kChestSoundRange = 25;

struct StationLook {
  const char* model;
  engine::Vec3 trigger;  // edges of the interact box
  float triggerHeight;   // its centre above the ground
  const char* showName;  // over its health bar
  int32_t maxHp;         // blows of any tool it takes to break, at 1 damage each
  HitMaterial material;  // what chips off it
};
constexpr StationLook kChestLook{"item_chest", {2.6f, 2.2f, 2.0f}, 0.9f, "储物箱", 60, HitMaterial::Wood};
constexpr StationLook kFurnaceLook{"item_furnace", {2.8f, 3.4f, 2.8f}, 1.5f, "熔炉", 120, HitMaterial::Stone};
constexpr StationLook kCauldronLook{"item_cauldron", {2.8f, 2.6f, 2.8f}, 1.1f, "烹饪锅", 90, HitMaterial::Stone};
constexpr StationLook kCampfireLook{"item_campfire", {2.4f, 1.8f, 2.4f}, 0.5f, "篝火", 60, HitMaterial::Stone};

// The world model, a solid box the player bumps into, and the child "Storage" with the trigger on the interact
// layer that the detector finds.
Object& Standing(Object& root, const char* name, const StationLook& look) {
  root.SetName(name);
  engine::assets::AssetLibrary::Get().GetModel(look.model)->Build(root);
  root.SetLayerRecursively(WorldLayers::kObject);
  auto& solid = root.Add<engine::BoxCollider>();
  solid.SetSize(look.trigger * 0.7f);
  solid.SetCenter({0, look.triggerHeight, 0});
  Object& storage = root.AddChild("Storage");
  storage.SetLayer(WorldLayers::kInteract);
  auto& trigger = storage.Add<engine::BoxCollider>();
  trigger.SetSize(look.trigger);
  trigger.SetCenter({0, look.triggerHeight, 0});
  trigger.SetTrigger(true);
  auto& audio = root.Add<engine::AudioSource>();
  audio.placed = true;
  audio.maxDistance = kChestSoundRange;
  root.Add<ChestSfx>().audio = audio;
  // Breaking it takes the chest out of the chest table, and the host drops what it held.
  auto& hitable = root.Add<HitableChest>();
  hitable.entityName = name;
  hitable.showName = look.showName;
  hitable.maxHp = look.maxHp;
  hitable.hitFx = HitChips(look.material);
  hitable.numberFx = MakeHitNumber;
  hitable.destroyFx = BreakBurst(look.material);
  // One standing on a floor that is broken away breaks too.
  root.Add<FallIfNotGrounded>().whatIsLandable =
      engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject);
  return storage;
}

template <class Station>
void StationParts(Object& storage, OtherInput::CraftingState state) {
  auto& chest = storage.Add<Station>();
  auto& interact = storage.Add<ChestInteract>();
  interact.chest = chest;
  interact.state = state;
}

}  // namespace

void MakeDroppedItem(Object& root) {
  root.SetName("DroppedItem");
  root.SetLayer(WorldLayers::kPickup);
  auto& body = root.Add<engine::Rigidbody>();
  body.SetMass(kDropMass);
  body.SetDrag(kDropDrag);
  body.SetAngularDrag(kDropAngularDrag);
  root.Add<engine::SphereCollider>().SetRadius(kDropBodyRadius);
  // The volume a player walks into to pick it up, on a layer that meets players alone: lying on the ground, or
  // in a heap of loot under a crowd of mobs, it has nothing else to notice.
  Object& zone = root.AddChild("Pickup Zone");
  zone.SetLayer(WorldLayers::kPickupZone);
  auto& trigger = zone.Add<engine::BoxCollider>();
  trigger.SetSize(kDropTrigger);
  trigger.SetTrigger(true);
  root.Add<Item>();
}

void MakeInteractLabel(Object& root) {
  root.SetName("InteractLabel");
  auto& label = root.Add<engine::ui::WorldLabel>();
  label.fontSize = kLabelFont;
  label.maxDistance = kLabelRange;
  label.offset = engine::Vec3(0, 0.6f, 0);
}

void MakeChest(Object& root) {
  StationParts<Chest>(Standing(root, "Chest", kChestLook), OtherInput::CraftingState::Chest);
}

void MakeFurnace(Object& root) {
  StationParts<FurnaceSync>(Standing(root, "Furnace", kFurnaceLook), OtherInput::CraftingState::Furnace);
}

void MakeCauldron(Object& root) {
  StationParts<CauldronSync>(Standing(root, "Cauldron", kCauldronLook), OtherInput::CraftingState::Cauldron);
}

void MakeCampfire(Object& root) {
  Object& storage = Standing(root, "Campfire", kCampfireLook);
  // A campfire is a furnace that cooks rather than smelts.
  StationParts<FurnaceSync>(storage, OtherInput::CraftingState::Furnace);
  storage.Get<FurnaceSync>()->processType = InventoryItem::ProcessType::Cook;
}

void AddInteraction(Object& player) {
  auto& detector = player.Add<DetectInteractables>();
  detector.interactUiPrefab = MakeInteractLabel;
  detector.whatIsInteractable = engine::Layers::Bit(WorldLayers::kInteract) | engine::Layers::Bit(WorldLayers::kObject);
}

void BuildMatchItems() {
  Object::Create("ChestManager").Add<ChestManager>();
  // The scene is still being built: its components are found, not yet by their instances.
  auto& runtime = engine::Runtime::Current();
  if (auto* items = runtime.FindFirst<ItemManager>(true)) items->dropItem = MakeDroppedItem;
  auto* hub = runtime.FindFirst<GameManager>(true);
  if (hub == nullptr) return;
  auto withDetector = [](std::function<void(Object&)> make) {
    return [make](Object& root) {
      if (make) make(root);
      AddInteraction(root);
    };
  };
  hub->localPlayerPrefab = withDetector(hub->localPlayerPrefab);
  hub->localPlayerPrefab_TPS = withDetector(hub->localPlayerPrefab_TPS);
}

}  // namespace borl::content
