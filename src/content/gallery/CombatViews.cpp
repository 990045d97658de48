#include "content/gallery/CombatViews.h"

#include <cmath>

#include "combat/hit/Hitable.h"
#include "combat/weapons/UseInventory.h"
#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "items/registry/ItemManager.h"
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

HitableTree* NearestTree() {
  HitableTree* best = nullptr;
  float bestDistance = 1e9f;
  glm::vec3 me = Body().transform().Position();
  for (auto& [id, ref] : ResourceManager::Instance->list) {
    auto* tree = ref ? ref->Get<HitableTree>() : nullptr;
    if (tree == nullptr || tree->entityName != "Tree") continue;
    float d = glm::distance(me, ref->transform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = tree;
    }
  }
  return best;
}

/// Stands the player `standOff` from the tree, on the side it came from, looking at the trunk.
void StandBefore(Game& game, HitableTree& tree, float standOff, float pitch) {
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
}

}  // namespace

void DrawCombatViews(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path data = fs::temp_directory_path() / "borl-gallery-combat";
  fs::remove_all(data);
  FirstPerson(folder, data / "first");
  ThirdPerson(folder, data / "third");
  fs::remove_all(data);
}

}  // namespace borl::content
