#include "content/boat/BoatTemplate.h"

#include <string>
#include <vector>

#include "combat/dragon/Dragon.h"
#include "combat/mobs/MobType.h"
#include "content/effects/ParticleBurst.h"
#include "content/screens/map/MapScreen.h"
#include "content/world/StructureTemplates.h"
#include "content/world/WorldLayers.h"
#include "core/boat/Boat.h"
#include "core/boat/FinishGameInteract.h"
#include "core/boat/RepairInteract.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemNames.h"
#include "items/registry/ItemTable.h"
#include "player/movement/Ladder.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec3;
using Type = RepairInteract::RepairType;

// --- the hull, in the boat's own frame: bow along +z, the shore point at the origin ---
constexpr float kDeck = 3.7f;          // height of the deck's walking surface: the top of its planks
constexpr float kHullBottom = -2.4f;   // the keel, below the waterline
constexpr float kHullHalfBeam = 4.9f;  // the sides of the upper hull
constexpr float kHullHalfLength = 11;  // the straight part; the prow reaches out past it
constexpr float kWreckRoll = 6;        // degrees: the beached wreck lists to starboard
constexpr float kDeckTriggerHeight = 5;
constexpr const char* kGemMapName = "Gem Map";
constexpr const char* kRepairSound = "boat_repair";
constexpr const char* kWaterSound = "boat_water";
constexpr float kRepairSoundRange = 60;
constexpr float kWaterVolume = 0.6f;
// The cut-scene camera stands off the starboard beam, looking at the hull, and draws over the player's view while
// awake; the final boss comes up from the sea behind the stern and crosses its view towards the bow as it climbs.
constexpr Vec3 kCameraPlace{44, 13, 12};
constexpr float kCameraDepth = 10;
constexpr Vec3 kDragonSpawn{0, 8, -75};

struct Box {
  Vec3 centre;
  Vec3 size;
};

Object& Model(Object& parent, const char* model) {
  engine::assets::AssetLibrary::Get().GetModel(model)->Build(parent);
  return parent;
}

engine::BoxCollider& AddBox(Object& object, const Box& box, bool trigger) {
  auto& c = object.Add<engine::BoxCollider>();
  c.SetCenter(box.centre);
  c.SetSize(box.size);
  c.SetTrigger(trigger);
  return c;
}

void Solid(Object& body, const Box& box) {
  Object& part = body.AddChild("Collider");
  part.SetLayer(WorldLayers::kObject);
  AddBox(part, box, false);
}

Object& Point(Object& body, const char* name, Vec3 at, Vec3 turn = Vec3(0)) {
  Object& o = body.AddChild(name);
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalRotation(engine::Euler(turn.x, turn.y, turn.z));
  return o;
}

// A repair's hammer blows and the sawdust and chips they raise.
void MakeRepairFx(Object& root) {
  root.SetName("RepairFx");
  Burst dust{.count = 26,
             .lifetime = {0.5f, 1.1f},
             .speed = {2.5f, 6},
             .size = {0.25f, 0.5f},
             .coneAngle = 70,
             .gravity = 0.6f,
             .colorA = {0.93f, 0.8f, 0.55f, 1},
             .colorB = {0.66f, 0.48f, 0.3f, 1},
             .radius = 0.8f};
  AddBurst(root, dust);
  auto& sounds = engine::SoundLibrary::Get();
  if (!sounds.HasSound(kRepairSound)) return;
  auto& audio = root.Add<engine::AudioSource>();
  audio.clip = sounds.Sound(kRepairSound);
  audio.placed = true;
  audio.maxDistance = kRepairSoundRange;
  audio.playOnEnable = true;
}

struct Need {
  const char* item;
  int32_t amount;
};

struct RepairPlan {
  const char* name;
  const char* showName;
  Type type;
  const char* broken;
  const char* fixed;
  Vec3 at;
  Vec3 turn;
  Box trigger;  // in the point's own frame
  std::vector<Need> needs;
  bool fixedAmounts = false;
};

// The holes face +x in their own frame; those on the port side are turned round.
constexpr Vec3 kStarboard{0, 0, 0};
constexpr Vec3 kPort{0, 180, 0};
constexpr Box kHoleTrigger{{0.6f, 0, 0}, {1.6f, 2.0f, 2.6f}};
const std::vector<Need> kHoleNeeds = {{"Plank", 4}, {"Nails", 4}};

std::vector<RepairPlan> Holes() {
  const Vec3 places[] = {{kHullHalfBeam + 0.05f, 2.4f, 6.5f},  {kHullHalfBeam + 0.05f, 1.7f, -1.5f},
                         {kHullHalfBeam + 0.05f, 2.2f, -7.5f}, {-kHullHalfBeam - 0.05f, 2.3f, 4},
                         {-kHullHalfBeam - 0.05f, 1.8f, 8.5f}, {-kHullHalfBeam - 0.05f, 2.6f, -6.5f}};
  std::vector<RepairPlan> holes;
  for (size_t i = 0; i < std::size(places); ++i) {
    holes.push_back({"Hole", "船体破洞", Type::Hole, "boat_hole", "boat_patch", places[i],
                     places[i].x > 0 ? kStarboard : kPort, kHoleTrigger, kHoleNeeds});
  }
  return holes;
}

std::vector<RepairPlan> DeckRepairs() {
  return {
      {"Ladder",
       "船梯",
       Type::Stairs,
       "boat_ladder_broken",
       "boat_ladder",
       {-kHullHalfBeam - 0.3f, -0.6f, -2},
       kPort,
       {{0.4f, 2.4f, 0}, {1.6f, 4.8f, 2.4f}},
       {{"Wood", 10}, {"Rope", 2}}},
      {"Hold",
       "储物室",
       Type::Crate,
       "boat_hold_broken",
       "boat_hold",
       {0, kDeck, -0.8f},
       Vec3(0),
       {{0, 1, 0}, {4, 2.4f, 4}},
       {{"Plank", 8}, {"Nails", 6}, {"Bread", 3}, {"Cooked Meat", 4}}},
      {"Mast",
       "船杆和船帆",
       Type::Sail,
       "boat_mast_broken",
       "boat_mast",
       {0, kDeck, 3.6f},
       Vec3(0),
       {{0, 1.8f, 0}, {3.6f, 3.6f, 3.6f}},
       {{"Wood", 20}, {"Rope", 4}, {"Sail Cloth", 3}}},
      {"Gems",
       "宝石底座",
       Type::Gems,
       "boat_gem_socket",
       "boat_gems",
       {0, kDeck, 10.4f},
       Vec3(0),
       {{0, 1.4f, 0}, {2.8f, 2.8f, 2.8f}},
       {{"Red Gem", 1}, {"Yellow Gem", 1}, {"Green Gem", 1}, {"Blue Gem", 1}, {"Pink Gem", 1}},
       true},
      {"Helm",
       "船舵",
       Type::Wheel,
       "boat_helm_broken",
       "boat_helm",
       {0, kDeck, -5.2f},
       Vec3(0),
       {{0, 1.4f, 0}, {2.4f, 2.8f, 2}},
       {{"Steel Bar", 6}, {"Plank", 4}, {"Nails", 6}}},
      {"Engine",
       "动力能源",
       Type::Engine,
       "boat_engine_broken",
       "boat_engine",
       {2.6f, kDeck, -9.0f},
       {0, 90, 0},
       {{0, 1.4f, 0}, {3.4f, 3, 3}},
       {{"Steel Bar", 10}, {"Adamantite Bar", 5}, {"Ancient Core", 1}},
       true},
  };
}

/// A repair point: its broken look under a trigger on the interact layer, and beside it, switched off, the
/// repaired look that replaces it.
Object& MakeRepairPoint(Object& body, const RepairPlan& plan) {
  Object& fixed = Point(body, (std::string(plan.name) + " Fixed").c_str(), plan.at, plan.turn);
  fixed.SetActive(false);
  Model(fixed, plan.fixed);
  fixed.SetLayerRecursively(WorldLayers::kObject);

  Object& point = Point(body, plan.name, plan.at, plan.turn);
  Model(point, plan.broken);
  point.SetLayerRecursively(WorldLayers::kInteract);
  AddBox(point, plan.trigger, true);
  auto& repair = point.Add<RepairInteract>();
  repair.showName = plan.showName;
  repair.repairType = plan.type;
  repair.replace = true;
  repair.fixedObject = fixed;
  repair.repairFx = MakeRepairFx;
  repair.dontIncreaseWithPlayers = plan.fixedAmounts;
  for (const Need& need : plan.needs) {
    repair.requirements.push_back({&ItemTable::Get().Named(need.item), need.amount});
    repair.amounts.push_back(need.amount);
  }
  return point;
}

void MakeHull(Object& body) {
  Model(body, "boat_hull");
  body.SetLayerRecursively(WorldLayers::kObject);
  float lowerHeight = kDeck - kHullBottom;
  // The hull's block, the prow, the cabin and the rails: walls that keep a player on deck.
  Solid(body, {{0, kHullBottom + lowerHeight * 0.5f, 0}, {kHullHalfBeam * 2, lowerHeight, kHullHalfLength * 2}});
  Solid(body, {{0, kHullBottom + lowerHeight * 0.5f, 13.2f}, {5.2f, lowerHeight, 4.6f}});
  Solid(body, {{-2, kDeck + 1.5f, -8.6f}, {5, 3, 4.2f}});
  Solid(body, {{kHullHalfBeam - 0.15f, kDeck + 0.6f, 0}, {0.3f, 1.2f, kHullHalfLength * 2}});
  Solid(body, {{-kHullHalfBeam + 0.15f, kDeck + 0.6f, -7.2f}, {0.3f, 1.2f, 7.6f}});
  Solid(body, {{-kHullHalfBeam + 0.15f, kDeck + 0.6f, 5}, {0.3f, 1.2f, 11.2f}});
}

void MakeWheel(Object& body, Boat& boat) {
  Object& wheel = Point(body, "Wheel", {0, kDeck, -5.2f});
  Object& glow = wheel.AddChild("Glow");
  glow.transform().SetLocalPosition({0, 0.05f, 0});
  Model(glow, "boat_helm_glow");
  wheel.SetLayerRecursively(WorldLayers::kInteract);
  // Its trigger wakes with the wheel's interaction.
  AddBox(wheel, {{0, 1.6f, 0}, {3.2f, 3.2f, 2.6f}}, true).SetEnabled(false);
  wheel.SetActive(false);
  boat.wheel = wheel;
}

void MakeDeckCount(Object& body, Boat& boat) {
  Object& deck = Point(body, "Deck", {0, kDeck, 1});
  deck.SetLayer(WorldLayers::kIgnoreRaycast);
  AddBox(deck, {{0, kDeckTriggerHeight * 0.5f, 0}, {kHullHalfBeam * 2, kDeckTriggerHeight, kHullHalfLength * 2 + 6}},
         true);
  boat.countPlayers = deck.Add<CountPlayersOnBoat>();
}

void MakeShipsChest(Object& body) {
  std::vector<const InventoryItem*> loot;
  for (const char* name : {kGemMapName, "Rope", "Nails", "Plank", "Cooked Meat", item_names::kCoin}) {
    loot.push_back(&ItemTable::Get().Named(name));
  }
  Object& chest = Point(body, "Ship Chest", {-3.2f, kDeck, -5.2f}, {0, 90, 0});
  ShipChestTemplate(std::move(loot))(chest);
}

// Where the final boss comes from, lands and circles, all riding on the hull as it floats up.
void MakeBossPlaces(Object& body, Boat& boat) {
  boat.dragonSpawnPos = Point(body, "Dragon Spawn", kDragonSpawn);
  boat.dragonLandingPosition = Point(body, "Dragon Landing", {0, kDeck + 1, 6.5f});
  boat.landingNodes = {Point(body, "Landing Node 0", {0, 18, 34}), Point(body, "Landing Node 1", {0, 9, 16})};
  boat.rbTransform = Point(body, "Hull Centre", {0, kDeck, 0});
}

// The water's rush once the flood lifts the boat.
void MakeFloodSound(Object& body, Boat& boat) {
  Object& sfx = Point(body, "Water Sfx", {0, 0, 0});
  auto& sounds = engine::SoundLibrary::Get();
  if (sounds.HasSound(kWaterSound)) {
    auto& audio = sfx.Add<engine::AudioSource>();
    audio.clip = sounds.Sound(kWaterSound);
    audio.loop = true;
    audio.volume = kWaterVolume;
    audio.playOnEnable = true;
  }
  sfx.SetActive(false);
  boat.waterSfx = sfx;
}

// Wakes the cut-scene camera once, when the final boss appears over the ship that has sailed: the camera takes
// the boss as it wakes, so it shows the boss's rise and not the long flood before it.
class BossCameraCue final : public engine::Component {
 public:
  engine::Ref<Object> camera;

 protected:
  void OnUpdate() override {
    if (shown_ || !camera) return;
    const Boat* boat = Boat::Instance.TryGet();
    if (boat == nullptr || boat->status != Boat::BoatStatus::LeftIsland || !Dragon::Instance) return;
    shown_ = true;
    camera->SetActive(true);
  }

 private:
  bool shown_ = false;
};

void MakeCutSceneCamera(Object& body) {
  Object& view = Point(body, "Boat Camera", kCameraPlace);
  view.transform().SetForward(-kCameraPlace + Vec3(0, kDeck, 0));
  auto& camera = view.Add<engine::Camera>();
  camera.depth = kCameraDepth;
  view.Add<BoatCamera>();
  view.SetActive(false);
  body.Add<BossCameraCue>().camera = view;
}

}  // namespace

void MakeBoatWreck(Object& root) {
  root.SetName("Wreck");
  Object& body = root.AddChild("Body");
  body.transform().SetLocalRotation(engine::Euler(0, 0, kWreckRoll));
  MakeHull(body);
  for (const RepairPlan& plan : Holes()) {
    Model(Point(body, plan.name, plan.at, plan.turn), plan.broken);
  }
  for (const RepairPlan& plan : DeckRepairs()) {
    Model(Point(body, plan.name, plan.at, plan.turn), plan.broken);
  }
}

void MakeBoat(Object& root) {
  root.SetName("Boat");
  auto& boat = root.Add<Boat>();
  boat.mapItem = &ItemTable::Get().Named(item_names::kBoatMap);
  boat.gemMap = &ItemTable::Get().Named(kGemMapName);
  // The final boss is the last row of the mob table.
  boat.dragonBoss = MobTable::Get().Find("Dragon");
  // The match hub's ground layers, also where the island is generated without one.
  boat.whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
  boat.objectivePing = MakeObjectivePing;

  Object& body = root.AddChild("Body");
  body.transform().SetLocalRotation(engine::Euler(0, 0, kWreckRoll));
  auto& rb = body.Add<engine::Rigidbody>();
  rb.SetKinematic(true);
  rb.SetUseGravity(false);
  MakeHull(body);

  for (const RepairPlan& plan : Holes()) boat.holes.emplace_back(MakeRepairPoint(body, plan));
  for (const RepairPlan& plan : DeckRepairs()) MakeRepairPoint(body, plan);
  // The repaired ladder is climbed.
  if (Object* ladder = body.FindChild("Ladder Fixed")) {
    Object& climb = ladder->AddChild("Climb");
    climb.SetLayer(WorldLayers::kIgnoreRaycast);
    AddBox(climb, {{0.6f, 3, 0}, {1.2f, 6.5f, 1.8f}}, true);
    climb.Add<Ladder>();
  }
  MakeWheel(body, boat);
  MakeDeckCount(body, boat);
  MakeShipsChest(body);
  MakeBossPlaces(body, boat);
  MakeFloodSound(body, boat);
  MakeCutSceneCamera(body);
}

}  // namespace borl::content
