#include "content/gallery/CombatViews.h"

#include <cmath>
#include <memory>

#include "combat/hit/Hitable.h"
#include "combat/weapons/UseInventory.h"
#include "content/Game.h"
#include "content/gallery/BossViews.h"
#include "content/gallery/MobViews.h"
#include "content/gallery/PlayerViews.h"
#include "content/gallery/WoodmanViews.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "player/input/PlayerInput.h"
#include "player/movement/PlayerMovement.h"
#include "presentation/effects/FallOver.h"
#include "world/registry/ResourceManager.h"

namespace borl::content {
namespace {

namespace fs = std::filesystem;
using namespace gallery;

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kStandOff = 3.4f;
constexpr float kThirdPersonStandOff = 2.6f;
constexpr int kMostSwings = 40;
constexpr int kArrowsInBag = 10;
// Seconds of holding the button to a full draw, and of flight before the arrow is shown.
constexpr float kFullDraw = 1.6f;
constexpr float kArrowFlight = 0.05f;
// Degrees the first-person shot turns away from the felled tree's neighbours, towards open ground.
constexpr float kTurnAway = 180;

/// The nearest registered resource of kind T named `entityName`.
template <class T>
T* Nearest(const char* entityName) {
  T* best = nullptr;
  float bestDistance = 1e9f;
  glm::vec3 me = Body().transform().Position();
  for (auto& [id, ref] : ResourceManager::Instance->list) {
    auto* resource = ref ? ref->template Get<T>() : nullptr;
    if (resource == nullptr || resource->entityName != entityName) continue;
    float d = glm::distance(me, ref->transform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = resource;
    }
  }
  return best;
}

HitableTree* NearestTree() {
  return Nearest<HitableTree>("Tree");
}

/// Stands the player `standOff` from the resource, on the side it came from, looking at it.
void StandBefore(Game& game, HitableResource& tree, float standOff, float pitch) {
  glm::vec3 trunk = tree.transform().Position();
  glm::vec3 away = Body().transform().Position() - trunk;
  away.y = 0;
  away = glm::length(away) > 0.1f ? glm::normalize(away) : glm::vec3(0, 0, -1);
  glm::vec3 stand = trunk + away * standOff;
  auto ground = engine::PhysicsWorld::Get().Raycast(glm::vec3(stand.x, 400, stand.z), glm::vec3(0, -1, 0), 800,
                                                    engine::Layers::Bit(WorldLayers::kGround));
  stand.y = (ground ? ground->point.y : trunk.y) + 2.2f;
  Teleport(stand);
  Play(game, 0.6f);
  // Once the body has settled, the view's centre onto the trunk.
  glm::vec3 look = trunk - Body().transform().Position();
  Look(glm::degrees(std::atan2(look.x, look.z)), pitch);
  Play(game, 0.3f);
}

const InventoryItem* Item(const char* name) {
  return ItemManager::Instance->GetItemByName(name);
}

/// Holds a bow with arrows in the bag, draws it fully, then lets go: the drawn bow, and the arrow in flight.
template <class Hold, class Press, class Release>
void DrawAndLoose(Game& game, const fs::path& folder, const char* drawn, const char* flying, float turn, Hold hold,
                  Press press, Release release) {
  auto* bag = InventoryUI::Instance.TryGet();
  const InventoryItem* arrows = Item("Flint Arrow");
  if (bag == nullptr || !bag->arrows || arrows == nullptr) return;
  auto stack = std::make_shared<InventoryItem>();
  stack->Copy(*arrows, kArrowsInBag);
  bag->arrows->SetStack(stack);
  // Turned by `turn` from what was just struck, aiming a little over the horizon.
  Look(PlayerInput::Instance->desiredX + turn, -4);
  if (!hold()) return;
  Play(game, 0.8f);
  press();
  Play(game, kFullDraw);
  Shoot(game, folder, drawn);
  release();
  Play(game, kArrowFlight);
  Shoot(game, folder, flying);
  Play(game, 1);
}

void FirstPerson(const fs::path& folder, const fs::path& data) {
  auto game = StartMatch(data, false);
  HitableTree* tree = NearestTree();
  if (tree == nullptr) return;
  int32_t id = tree->id;
  StandBefore(*game, *tree, kStandOff, 4);
  UseInventory::Instance->SetWeapon(Item("Rock"));
  Play(*game, 0.8f);
  Shoot(*game, folder, "combat-rock-in-hand.png");

  // One swing, shot just after its impact frame: chips fly and the number rises.
  UseInventory::Instance->Use();
  Play(*game, 0.42f);
  Shoot(*game, folder, "combat-rock-hit.png");
  Play(*game, 1);

  UseInventory::Instance->SetWeapon(Item("Flint"));
  Play(*game, 0.8f);
  UseInventory::Instance->Use();
  Play(*game, 0.5f);
  Shoot(*game, folder, "combat-wrong-tool-zero.png");
  Play(*game, 1);

  // A steel axe on the same tree, just after the blow as the chips of wood fly.
  UseInventory::Instance->SetWeapon(Item("Steel Axe"));
  Play(*game, 0.8f);
  UseInventory::Instance->Use();
  Play(*game, 0.36f);
  Shoot(*game, folder, "combat-axe-on-tree.png");
  Play(*game, 1);

  UseInventory::Instance->SetWeapon(Item("Rock"));
  Play(*game, 0.8f);
  for (int i = 0; i < kMostSwings && ResourceManager::Instance->list.count(id) != 0; ++i) {
    UseInventory::Instance->Use();
    Play(*game, 0.7f);
  }
  // The trunk tips over: a moment halfway down, and lying on the ground.
  auto* fall = engine::Runtime::Current().FindFirst<FallOver>();
  for (int i = 0; i < 60 && fall != nullptr && fall->Angle() < 40; ++i) game->Frame(kFrame);
  Shoot(*game, folder, "combat-tree-falling.png");
  Play(*game, 0.6f);
  Shoot(*game, folder, "combat-tree-felled.png");

  // A pickaxe on a rock: chips of stone.
  if (HitableRock* rock = Nearest<HitableRock>("Rock")) {
    StandBefore(*game, *rock, kStandOff, 12);
    UseInventory::Instance->SetWeapon(Item("Steel Pickaxe"));
    Play(*game, 0.8f);
    UseInventory::Instance->Use();
    Play(*game, 0.42f);
    Shoot(*game, folder, "combat-pickaxe-on-rock.png");
    Play(*game, 1);
  }
  DrawAndLoose(
      *game, folder, "combat-bow-drawn.png", "combat-arrow-flying.png", kTurnAway,
      [] {
        UseInventory::Instance->SetWeapon(Item("Wood Bow"));
        return true;
      },
      [] { UseInventory::Instance->Use(); }, [] { UseInventory::Instance->UseButtonUp(); });
}

void ThirdPerson(const fs::path& folder, const fs::path& data) {
  auto game = StartMatch(data, true);
  HitableTree* tree = NearestTree();
  if (tree == nullptr) return;
  StandBefore(*game, *tree, kThirdPersonStandOff, 10);
  Body().UpdateWeapon(Item("Steel Axe")->id);
  Play(*game, 0.5f);
  Shoot(*game, folder, "combat-third-person-axe.png");
  Body().UseInventory();
  Play(*game, 0.4f);
  Shoot(*game, folder, "combat-third-person-swing.png");
  Play(*game, 1);
  DrawAndLoose(
      *game, folder, "combat-third-person-bow.png", "combat-third-person-arrow.png", 0,
      [] {
        Body().UpdateWeapon(Item("Wood Bow")->id);
        return true;
      },
      [] { Body().UseInventory(); }, [] { Body().UseInventoryCancel(); });
}

}  // namespace

void DrawCombatViews(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path data = fs::temp_directory_path() / "borl-gallery-combat";
  fs::remove_all(data);
  FirstPerson(folder, data / "first");
  ThirdPerson(folder, data / "third");
  DrawMobViews(folder, data / "mobs");
  DrawWoodmanViews(folder, data / "woodmen");
  DrawBossViews(folder, data / "bosses");
  fs::remove_all(data);
}

}  // namespace borl::content
