/*
 * Works out the host's drops, spawns them and announces them. A destroyed resource or a slain mob
 * has its table rolled and its stacks scaled, and the list goes to DropStacked, which takes a
 * pickup id for each stack, spawns it on the host and sends the same id and place to the clients.
 * A boss's powerup skips table and scaling but keeps that order of id, spawn and announcement.
 */
#include "items/loot/LootExtra.h"

#include <algorithm>
#include <cmath>

#include "core/match/GameManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "items/loot/LootDrop.h"
#include "items/pickups/Item.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemNames.h"
#include "net/server/Player.h"
#include "net/server/Server.h"
#include "net/server/ServerSend.h"

namespace borl {
namespace {

constexpr float kCircleProbeRise = 20;
// Starting 20 above the point, a ray of 50 reaches 30 below it.
constexpr float kCircleProbeLength = 50;
constexpr float kCircleRaise = 1.5f;
constexpr int32_t kSystemSender = -1;
constexpr const char* kGoldStat = "Gold collected";
constexpr const char* kCoin = item_names::kCoin;

}  // namespace

float LootExtra::LootMultiplier(int32_t fromClient) {
  auto player = Server::PlayerOf(fromClient);
  if (!player || !PowerupInventory::Instance) return 1;
  return PowerupInventory::Instance->GetLootMultiplier(&player->powerups);
}

// Truncation can swallow a small bonus: at 1.25, an amount of 3 stays 3 (3.75) and 4 becomes 5. A
// multiplier below 1 can give 0, which DropStacked skips.
int32_t LootExtra::ScaledAmount(const InventoryItem& item, float multiplier) {
  auto scaled = static_cast<int32_t>(multiplier * static_cast<float>(item.amount));
  return std::min(item.max, scaled);
}

// Uses the same scale as Item::UpdateMesh, so it must change along with it: a mesh 1 unit tall at
// item scale 1 counts as 0.6. Without a model or mesh the height is 0, and the stack adds nothing
// to the pile.
float LootExtra::PickupHeight(const InventoryItem& item) {
  if (item.model.empty()) return 0;
  const auto& mesh = engine::assets::AssetLibrary::Get().GetModel(item.model)->MergedMesh();
  if (!mesh) return 0;
  return (mesh->boundsMax.y - mesh->boundsMin.y) * Item::kModelScale * item.scale;
}

engine::Vec3 LootExtra::DropBase(engine::Object& source) {
  if (auto* collider = source.GetInChildren<engine::Collider>(true)) return collider->GetBounds().Center();
  return source.transform().Position();
}

void LootExtra::DropStacked(engine::Vec3 base, const std::vector<InventoryItem>& items) {
  if (!ItemManager::Instance) return;
  engine::Vec3 at = base;
  for (const InventoryItem& item : items) {
    if (item.amount <= 0) continue;
    // Raised before the spawn, so each stack sits its own height above the one before: from y =
    // 10, heights 0.6 and 0.3 give 10.6 and 10.9. Empty stacks were skipped above and take neither
    // room nor an id.
    at.y += PickupHeight(item);
    int32_t objectId = ItemManager::GetNextId();
    ItemManager::Instance->DropItemAtPosition(item.id, item.amount, at, objectId);
    ServerSend::DropItemAtPosition(item.id, item.amount, objectId, at);
  }
}

void LootExtra::CheckDrop(int32_t fromClient, const LootDrop* dropTable, const InventoryItem* dropItem,
                          engine::Object& resource) {
  if (dropTable == nullptr) return;
  std::vector<InventoryItem> loot = dropTable->GetLoot();
  float multiplier = LootMultiplier(fromClient);
  if (dropTable->dropOne && dropItem != nullptr) {
    // Throws away the rolled rows; the multiplier goes back to 1 so that a loot bonus cannot turn
    // the single item into more.
    loot = {InventoryItem::Of(*dropItem, 1)};
    multiplier = 1;
  }
  for (InventoryItem& item : loot) item.amount = ScaledAmount(item, multiplier);
  DropStacked(DropBase(resource), loot);
}

void LootExtra::DropMobLoot(engine::Object& dropTransform, const LootDrop* lootTable, int32_t fromClient,
                            float buffMultiplier) {
  if (lootTable == nullptr) return;
  std::vector<InventoryItem> loot = lootTable->GetLoot();
  // Both factors are joined before the one truncation: 1.5 x 1.25 makes 5 into 9 (9.375), while
  // truncating after each would give 8.
  float multiplier = LootMultiplier(fromClient) * buffMultiplier;
  auto player = Server::PlayerOf(fromClient);
  for (InventoryItem& item : loot) {
    // A rare drop names the player whose kill it was; a mob felled by another mob's blow is nobody's.
    if (item.rarity == InventoryItem::ItemRarity::Rare && player) {
      ServerSend::SendChatMessage(
          kSystemSender, "", "<color=orange>" + player->username + " received rare drop: <color=red>" + item.showName);
    }
    item.amount = ScaledAmount(item, multiplier);
    // Runs after the scaling, so the stat counts the coins really dropped, and counts them at the
    // kill, whoever picks them up.
    if (item.name == kCoin && player) player->stats[kGoldStat] += item.amount;
  }
  DropStacked(DropBase(dropTransform), loot);
}

void LootExtra::BossLoot(engine::Vec3 dropPos) {
  if (!ItemManager::Instance) return;
  // The first tier gets weight 0, which leaves the blue and orange ones.
  const Powerup& powerup = ItemManager::Instance->GetRandomPowerup(0, kBossBlue, kBossOrange);
  int32_t objectId = ItemManager::GetNextId();
  ItemManager::Instance->DropPowerupAtPosition(powerup.id, dropPos, objectId);
  ServerSend::DropPowerupAtPosition(powerup.id, objectId, dropPos);
}

engine::Vec3 LootExtra::RandomCircle(engine::Vec3 center, float radius, float angle) {
  float a = angle * engine::kDegToRad;
  // The angle is in degrees, from +z towards +x: 0 lies at center + (0, 0, radius), 90 at center +
  // (radius, 0, 0).
  engine::Vec3 point = center + engine::Vec3(std::sin(a) * radius, 0, std::cos(a) * radius);
  // Without a match every bit is set, so the ray tests all layers. If it meets nothing, the point
  // keeps the center's height and is still raised.
  uint32_t ground = GameManager::instance ? GameManager::instance->whatIsGround : ~0u;
  auto hit = engine::PhysicsWorld::Get().Raycast(point + engine::Vec3(0, kCircleProbeRise, 0), engine::Vec3(0, -1, 0),
                                                 kCircleProbeLength, ground);
  if (hit) {
    point.y = hit->point.y;
    point.z = hit->point.z;
  }
  return point + engine::Vec3(0, kCircleRaise, 0);
}

}  // namespace borl
