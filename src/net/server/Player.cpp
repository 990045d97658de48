#include "net/server/Player.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"

namespace borl {
namespace {

// The powerups of the match's item registry; none before the match scene has made it.
size_t PowerupCount() {
  return ItemManager::Instance ? ItemManager::Instance->allPowerups.size() : 0;
}

// The armour points of an item; 0 for an id the registry does not know, as a peer may send any.
int32_t ArmorOf(int32_t itemId) {
  const InventoryItem* item = ItemManager::Instance ? ItemManager::Instance->GetItem(itemId) : nullptr;
  return item != nullptr ? item->armor : 0;
}

}  // namespace

Player::Player(int32_t id, std::string username, glm::vec4 /*colour*/) : id(id), username(std::move(username)) {
  Init();
  bagList.emplace();
}

Player::Player(int32_t id, std::string username, glm::vec4 /*colour*/, uint64_t steamId)
    : id(id), username(std::move(username)), steamId(steamId) {
  Init();
}

void Player::Init() {
  dead = false;
  currentHp = kFullHp;
  powerups.assign(PowerupCount(), 0);
  armor.fill(kNoItem);
  InitStats();
}

void Player::InitStats() {
  stats.clear();
  for (auto name : allStats) stats.emplace(name, 0);
}

void Player::PingPlayer() {
  lastPingTime = static_cast<float>(engine::Time::Now());
}

void Player::UpdateArmor(int32_t armorSlot, int32_t itemId) {
  engine::log::Info("slot: {}, itemid: {}", armorSlot, itemId);
  if (armorSlot < 0 || armorSlot >= kArmorSlots) return;
  armor[armorSlot] = itemId;
  totalArmor = 0;
  for (int32_t worn : armor) {
    if (worn != kNoItem) totalArmor += ArmorOf(worn);
  }
}

void Player::Died() {
  currentHp = 0;
  dead = true;
}

int32_t Player::Damage(int32_t damageDone) {
  currentHp = std::max(0, currentHp - damageDone);
  return currentHp;
}

}  // namespace borl
