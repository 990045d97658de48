#include "content/builds/Builds.h"

#include <cmath>
#include <memory>
#include <vector>

#include "combat/hit/Hitable.h"
#include "content/effects/HitEffects.h"
#include "content/items/MatchItems.h"
#include "content/world/WorldLayers.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "items/building/BuildDestruction.h"
#include "items/building/BuildInfo.h"
#include "items/crafting/CraftingInteract.h"
#include "items/interact/DoorInteractable.h"
#include "items/registry/ItemTable.h"
#include "player/panel/OtherInput.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec3;

// The tint of the chips and splinters that fly off a wooden build.
constexpr glm::vec4 kWoodTint{0.78f, 0.58f, 0.36f, 1};

// Hit points by kind: walls stand longer than the furniture.
constexpr int32_t kGridHp = 250;
constexpr int32_t kStationHp = 150;
constexpr int32_t kDoorHp = 120;
constexpr int32_t kTorchHp = 40;

// The door leaf hangs on the right post of the opening, at its foot (model units, before the grid scale).
constexpr Vec3 kHinge{0.625f, -1.5f, 0};
// What the leaf blocks, and the box the interact key finds, in the leaf's own frame (hinge at the origin).
constexpr Vec3 kLeafSize{1.24f, 2.1f, 0.12f};
constexpr Vec3 kLeafCentre{-0.62f, 1.05f, 0};
constexpr Vec3 kLeafInteractSize{1.3f, 2.1f, 0.5f};
constexpr float kDoorSoundRange = 30;
struct DoorwayBox {
  Vec3 size;
  Vec3 centre;
};
constexpr DoorwayBox kDoorwaySolids[] = {
    {{0.925f, 3, 0.22f}, {1.0875f, 0, 0}},
    {{0.925f, 3, 0.22f}, {-1.0875f, 0, 0}},
    {{1.25f, 0.875f, 0.22f}, {0, 1.0625f, 0}},
};

// A torch lights this far around it.
constexpr Vec3 kTorchLightAt{0, 3.2f, 0};
constexpr Vec3 kTorchLightColour{1.0f, 0.62f, 0.28f};
constexpr float kTorchLightRange = 16;
constexpr float kTorchLightIntensity = 2.2f;

// A station's interact box is this much larger than its model, so it is easy to aim at.
constexpr float kStationReach = 1.25f;

/// Snap points of a piece with half-extents `h` (model units): each face's middle, and its opposite, so that
/// the ghost's own point on the aimed-at side lays the far face against the snap point.
std::vector<Vec3> FloorPoints(Vec3 h) {
  return {{h.x, 0, 0}, {-h.x, 0, 0}, {0, 0, h.z}, {0, 0, -h.z}};
}
// Walls stack on their top first, then meet end to end.
std::vector<Vec3> WallPoints(Vec3 h) {
  return {{0, h.y, 0}, {0, -h.y, 0}, {h.x, 0, 0}, {-h.x, 0, 0}};
}
// A slope sits on its lower edge and leans on its upper one; slopes side by side meet at their ends.
std::vector<Vec3> SlopePoints(Vec3 h) {
  return {{0, h.y, h.z}, {0, -h.y, -h.z}, {0, h.y, -h.z}, {0, -h.y, h.z}, {h.x, 0, 0}, {-h.x, 0, 0}};
}

enum class Snap { None, Floor, Wall, Slope };

struct Piece {
  const char* item;   // the item's name in the item table
  const char* model;  // what the build and its ghost draw
  Snap snap;
  int32_t hp;
  Vec3 half{0};  // a grid piece's half-extents in model units: where its faces lie, jitter aside
};

// Grid pieces are 3 model units wide, 6 in the world at the grid size of 2.
constexpr Piece kFloor{"Wood Floor", "build_wood_floor", Snap::Floor, kGridHp, {1.5f, 0.085f, 1.5f}};
constexpr Piece kWall{"Wood Wall", "build_wood_wall", Snap::Wall, kGridHp, {1.5f, 1.5f, 0.11f}};
constexpr Piece kDoorway{"Wood Doorway", "build_wood_doorway", Snap::Wall, kGridHp, {1.5f, 1.5f, 0.11f}};
constexpr Piece kStairs{"Wood Stairs", "build_wood_stairs", Snap::Slope, kGridHp, {1.5f, 1.5f, 1.5f}};
constexpr Piece kRoof{"Wood Roof", "build_wood_roof", Snap::Slope, kGridHp, {1.5f, 0.75f, 1.5f}};
constexpr Piece kTorch{"Torch", "build_torch", Snap::None, kTorchHp};
constexpr Piece kWorkbench{"Workbench", "item_workbench", Snap::None, kStationHp};
constexpr Piece kAnvil{"Anvil", "item_anvil", Snap::None, kStationHp};
constexpr Piece kFletching{"Fletching Table", "item_fletching_table", Snap::None, kStationHp};
constexpr Piece kChest{"Chest", "item_chest", Snap::None, kStationHp};
constexpr Piece kFurnace{"Furnace", "item_furnace", Snap::None, kStationHp};
constexpr Piece kCauldron{"Cauldron", "item_cauldron", Snap::None, kStationHp};
constexpr Piece kCampfire{"Campfire", "item_campfire", Snap::None, kStationHp};

engine::render::Bounds ModelBounds(const char* model) {
  const auto& mesh = engine::assets::AssetLibrary::Get().GetModel(model)->MergedMesh();
  return mesh ? engine::render::Bounds::FromMinMax(mesh->boundsMin, mesh->boundsMax) : engine::render::Bounds{};
}

std::vector<Vec3> SnapPointsOf(const Piece& piece) {
  Vec3 h = piece.half;
  switch (piece.snap) {
    case Snap::None:
      return {};
    case Snap::Floor:
      return FloorPoints(h);
    case Snap::Wall:
      return WallPoints(h);
    case Snap::Slope:
      return SlopePoints(h);
  }
  return {};
}

void AddBox(Object& object, Vec3 size, Vec3 centre, bool trigger) {
  auto& box = object.Add<engine::BoxCollider>();
  box.SetSize(size);
  box.SetCenter(centre);
  box.SetTrigger(trigger);
}

void MakeWooden(HitableResource& hitable, const Piece& piece, int32_t hp) {
  const InventoryItem& item = ItemTable::Get().Named(piece.item);
  hitable.entityName = item.name;
  hitable.showName = item.showName;
  hitable.maxHp = hp;
  hitable.materialColor = kWoodTint;
  hitable.hitFx = HitChips(HitMaterial::Wood);
  hitable.destroyFx = BreakBurst(HitMaterial::Wood);
  hitable.numberFx = MakeHitNumber;
}

/// What every build has: the tag, the trigger box that finds neighbours and ground, the snap points, the fall
/// when the ground is lost and the hitable. `solid` says whether the model's own box is added here; stations
/// made by the match's item templates bring theirs.
void AddBuildParts(Object& root, const Piece& piece, bool storage, bool solid) {
  root.SetTag(BuildDestruction::kBuildTag);
  engine::render::Bounds bounds = ModelBounds(piece.model);
  if (solid) AddBox(root, bounds.max - bounds.min, bounds.Center(), false);
  AddBox(root, bounds.max - bounds.min, bounds.Center(), true);
  if (piece.snap != Snap::None) root.Add<BuildSnappingInfo>().position = SnapPointsOf(piece);
  root.Add<BuildDestruction>();
  // Storage comes from the match's chest templates, which bring their own hitable.
  if (storage && root.Get<HitableChest>() != nullptr) return;
  HitableResource& hitable =
      storage ? static_cast<HitableResource&>(root.Add<HitableChest>()) : root.Add<HitableTree>();
  MakeWooden(hitable, piece, piece.hp);
}

Object& Modelled(Object& root, const Piece& piece) {
  root.SetName(piece.item);
  engine::assets::AssetLibrary::Get().GetModel(piece.model)->Build(root);
  root.SetLayerRecursively(WorldLayers::kObject);
  return root;
}

void MakePiece(Object& root, const Piece& piece) {
  AddBuildParts(Modelled(root, piece), piece, false, true);
}

void MakeStation(Object& root, const Piece& piece, OtherInput::CraftingState state) {
  Modelled(root, piece);
  engine::render::Bounds bounds = ModelBounds(piece.model);
  Object& station = root.AddChild("Station");
  station.SetLayer(WorldLayers::kInteract);
  AddBox(station, (bounds.max - bounds.min) * kStationReach, bounds.Center(), true);
  station.Add<CraftingInteract>().state = static_cast<int32_t>(state);
  AddBuildParts(root, piece, false, true);
}

void MakeStorage(Object& root, const Piece& piece, void (*make)(Object&)) {
  make(root);
  root.SetName(piece.item);
  AddBuildParts(root, piece, true, false);
}

// The leaf: a hinge that swings, the leaf with its model and solid box, and on it the box the interact key
// finds, carrying the door's interactable.
BuildDoor::Door AddDoorLeaf(Object& root) {
  Object& hinge = root.AddChild("Hinge");
  hinge.transform().SetLocalPosition(kHinge);
  Object& leaf = hinge.AddChild("DoorLeaf");
  engine::assets::AssetLibrary::Get().GetModel("build_wood_door_leaf")->Build(leaf);
  leaf.SetLayerRecursively(WorldLayers::kObject);
  AddBox(leaf, kLeafSize, kLeafCentre, false);
  auto& leafHitable = leaf.Add<HitableTree>();
  MakeWooden(leafHitable, kDoorway, kDoorHp);
  Object& handle = leaf.AddChild("Interact");
  handle.SetLayer(WorldLayers::kInteract);
  AddBox(handle, kLeafInteractSize, kLeafCentre, true);
  auto& door = handle.Add<DoorInteractable>();
  door.pivot = hinge;
  auto& creak = hinge.Add<engine::AudioSource>();
  creak.placed = true;
  creak.maxDistance = kDoorSoundRange;
  auto& sounds = engine::SoundLibrary::Get();
  if (sounds.HasSound("door")) creak.clip = sounds.Sound("door");
  door.swingSound = creak;
  return BuildDoor::Door{leafHitable, door};
}

}  // namespace

void MakeWoodFloor(Object& root) {
  MakePiece(root, kFloor);
}

void MakeWoodWall(Object& root) {
  MakePiece(root, kWall);
}

void MakeWoodDoorway(Object& root) {
  Modelled(root, kDoorway);
  // Two jambs and the lintel are solid; the opening lets the player through once the door stands open.
  for (const DoorwayBox& box : kDoorwaySolids) AddBox(root, box.size, box.centre, false);
  AddBuildParts(root, kDoorway, false, false);
  root.Add<BuildDoor>().doors.push_back(AddDoorLeaf(root));
}

void MakeWoodStairs(Object& root) {
  Modelled(root, kStairs);
  // The steps are walked as a ramp: a box turned along the slope, so the player climbs it.
  engine::render::Bounds bounds = ModelBounds(kStairs.model);
  Vec3 size = bounds.max - bounds.min;
  Object& ramp = root.AddChild("Ramp");
  ramp.SetLayer(WorldLayers::kObject);
  float slope = glm::degrees(std::atan2(size.y, size.z));
  float length = std::sqrt(size.y * size.y + size.z * size.z);
  ramp.transform().SetLocalEulerAngles(Vec3(-slope, 0, 0));
  AddBox(ramp, Vec3(size.x, 0.12f, length), Vec3(0), false);
  AddBuildParts(root, kStairs, false, false);
}

void MakeWoodRoof(Object& root) {
  MakePiece(root, kRoof);
}

void MakeTorch(Object& root) {
  MakePiece(root, kTorch);
  Object& flame = root.AddChild("Flame");
  flame.transform().SetLocalPosition(kTorchLightAt);
  auto& light = flame.Add<engine::Light>();
  light.type = engine::LightType::Point;
  light.color = kTorchLightColour;
  light.range = kTorchLightRange;
  light.intensity = kTorchLightIntensity;
}

void MakeWorkbench(Object& root) {
  MakeStation(root, kWorkbench, OtherInput::CraftingState::Workbench);
}

void MakeAnvil(Object& root) {
  MakeStation(root, kAnvil, OtherInput::CraftingState::Anvil);
}

void MakeFletchingTable(Object& root) {
  MakeStation(root, kFletching, OtherInput::CraftingState::Fletch);
}

void MakeChestBuild(Object& root) {
  MakeStorage(root, kChest, MakeChest);
}

void MakeFurnaceBuild(Object& root) {
  MakeStorage(root, kFurnace, MakeFurnace);
}

void MakeCauldronBuild(Object& root) {
  MakeStorage(root, kCauldron, MakeCauldron);
}

void MakeCampfireBuild(Object& root) {
  MakeStorage(root, kCampfire, MakeCampfire);
}

std::map<std::string, BuildTemplate> BuildTemplates() {
  struct Row {
    const Piece& piece;
    void (*make)(Object&);
  };
  const Row rows[] = {
      {kFloor, MakeWoodFloor},        {kWall, MakeWoodWall},        {kDoorway, MakeWoodDoorway},
      {kStairs, MakeWoodStairs},      {kRoof, MakeWoodRoof},        {kTorch, MakeTorch},
      {kWorkbench, MakeWorkbench},    {kAnvil, MakeAnvil},          {kFletching, MakeFletchingTable},
      {kChest, MakeChestBuild},       {kFurnace, MakeFurnaceBuild}, {kCauldron, MakeCauldronBuild},
      {kCampfire, MakeCampfireBuild},
  };
  std::map<std::string, BuildTemplate> templates;
  for (const Row& row : rows) {
    const InventoryItem& item = ItemTable::Get().Named(row.piece.item);
    templates[item.prefab] = BuildTemplate{row.make, row.piece.model, SnapPointsOf(row.piece)};
  }
  return templates;
}

}  // namespace borl::content
