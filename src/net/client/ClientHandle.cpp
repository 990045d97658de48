#include "net/client/ClientHandle.h"
#include "core/achievements/AchievementManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "combat/bosses/Guardian.h"
#include "combat/dragon/BobMob.h"
#include "combat/dragon/Dragon.h"
#include "combat/hit/Hitable.h"
#include "combat/hit/HitableActor.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/projectiles/ProjectileController.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "core/boat/Boat.h"
#include "core/match/DayCycle.h"
#include "core/match/GameManager.h"
#include "core/match/LoadingScreen.h"
#include "core/match/NetworkController.h"
#include "core/save/PlayerDataManager.h"
#include "core/utils/DateTime.h"
#include "core/utils/Utils.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/Interactable.h"
#include "items/building/BuildManager.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/chests/ChestUI.h"
#include "items/inventory/InventoryUI.h"
#include "items/pickups/Item.h"
#include "items/pickups/LocalBag.h"
#include "items/powerups/PowerupCalculations.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemManager.h"
#include "items/shrines/RespawnTotemUI.h"
#include "items/shrines/ShrineInteractable.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/client/NetStatus.h"
#include "net/lobby/SteamManager.h"
#include "net/protocol/PacketIds.h"
#include "net/protocol/PlayerDataPacket.h"
#include "net/protocol/WireValues.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "player/PlayerManager.h"
#include "player/panel/OtherInput.h"
#include "player/remote/OnlinePlayer.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/map/PingController.h"
#include "ui/chat/ChatBox.h"
#include "ui/hub/UIManager.h"
#include "ui/lan/UiManager.h"
#include "ui/room/UIMenuRoom.h"
#include "world/registry/ResourceManager.h"
#include "world/zones/MobZoneManager.h"
#include "world/zones/SpawnZone.h"

namespace borl {
namespace {

using wire::KnownHitEffect;
using wire::KnownWeaponHitType;

// Bytes of one player entry of the start packet at the least: its slot and an empty name.
constexpr int32_t kMinPlayerEntryBytes = 8;
// The guardians' kinds, Basic to Pink; -1 is no guardian.
constexpr int32_t kGuardianTypes = Guardian::kTypeCount;

/// Refuses a packet whose player id cannot be a player of a match.
int32_t CheckedPlayerId(int32_t id) {
  if (!NetworkController::IsPlayerId(id)) throw PacketReadError("No player can have id " + std::to_string(id));
  return id;
}

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void ClientHandle::StartGame(Packet& packet) {
  auto* controller = NetworkController::Instance.TryGet();
  // Re-sent by the host's loading check: this peer is already on its way.
  if (controller != nullptr && controller->loading) return;

  int32_t slot = CheckedPlayerId(packet.ReadInt());
  int32_t values[6];
  for (auto& value : values) value = packet.ReadInt();
  GameSettings settings(values[0], values[1], values[2], values[3], values[4], values[5]);
  int32_t n = packet.ReadInt();
  if (n < 0 || n > NetworkController::maxPlayers ||
      static_cast<int64_t>(n) * kMinPlayerEntryBytes > packet.UnreadLength()) {
    throw PacketReadError("Start packet with " + std::to_string(n) + " players");
  }
  std::vector<std::string> names;
  for (int32_t i = 0; i < n; ++i) {
    CheckedPlayerId(packet.ReadInt());
    names.push_back(packet.ReadString());
  }
  if (controller == nullptr) {
    engine::log::Error("Start packet without a match controller to load the match dropped");
    return;
  }

  LocalClient::myId = slot;
  // Only the host saves a match: a member, of an online room or of a desktop lobby alike, keeps no record of it,
  // whatever run it last played on its own.
  if (!LocalClient::serverOwner) {
    if (auto* runs = PlayerDataManager::ins.TryGet()) runs->canSaveGame = false;
  }
  GameManager::UseSettings(settings);
  Reporter::Event(ServerGameConfig::ins().mEvent + "StartGame", settings.EventLabel("Start_"));
  engine::log::Info("Game settings successfully loaded");
  engine::log::Info("loading game scene, assigned id: {}", slot);
  controller->nPlayers = n;
  controller->LoadGame(std::move(names));
  ClientSend::StartedLoading();
}

void ClientHandle::PlayerFinishedLoading(Packet& packet) {
  int32_t id = CheckedPlayerId(packet.ReadInt());
  if (auto* cover = LoadingScreen::Instance.TryGet()) cover->UpdateStatuses(id);
}

void ClientHandle::SpawnPlayer(Packet& packet) {
  int32_t id = CheckedPlayerId(packet.ReadInt());
  std::string username = packet.ReadString();
  glm::vec3 rgb = packet.ReadVector3();
  glm::vec3 position = packet.ReadVector3();
  float orientationY = packet.ReadFloat();
  if (!Finite(position) || !std::isfinite(orientationY)) throw PacketReadError("Spawn packet without a place");
  auto* hub = GameManager::instance.TryGet();
  if (hub == nullptr) {
    engine::log::Error("Spawn packet for {} outside a match dropped", id);
    return;
  }
  hub->SpawnPlayer(id, username, glm::vec4(rgb, 1), position, orientationY);
  if (id == LocalClient::myId) hub->StartGame();
}

void ClientHandle::PlayerSaveGame(Packet&) {
  ClientSend::PlayerSaveGame();
}

void ClientHandle::PlayerReadGame(Packet& packet) {
  auto data = PlayerDataPacket::Read(packet);
  auto* hub = GameManager::instance.TryGet();
  if (hub == nullptr) {
    engine::log::Error("Saved state outside a match dropped");
    return;
  }
  hub->ReceiveSavedState(std::move(data));
}

// --- hits and the held item ---

namespace {

constexpr int32_t kNoItem = -1;
constexpr int32_t kLastAnimation = 2;  // Attack 0, Eat 1, Charge 2

/// Another player's avatar in this match, or nullptr for the local player and slots without one.
engine::Object* OtherAvatar(int32_t slot) {
  if (slot == LocalClient::myId) return nullptr;
  auto found = GameManager::players.find(slot);
  return found == GameManager::players.end() ? nullptr : found->second.TryGet();
}

/// Another player's avatar component, or nullptr.
OnlinePlayer* RemoteAvatar(int32_t slot) {
  engine::Object* avatar = OtherAvatar(slot);
  return avatar != nullptr ? avatar->Get<OnlinePlayer>() : nullptr;
}

}  // namespace

void ClientHandle::WeaponInHand(Packet& packet) {
  int32_t slot = packet.ReadInt();
  int32_t itemID = packet.ReadInt();
  if (OtherAvatar(slot) == nullptr) return;
  if (itemID != kNoItem && (!ItemManager::Instance || ItemManager::Instance->GetItem(itemID) == nullptr)) return;
  if (auto* remote = RemoteAvatar(slot)) remote->UpdateWeapon(itemID);
}

void ClientHandle::PlayerHitObject(Packet& packet) {
  int32_t fromClient = packet.ReadInt();
  int32_t objectID = packet.ReadInt();
  int32_t hp = packet.ReadInt();
  int32_t hitEffect = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  int32_t weaponHitType = packet.ReadInt();
  if (!Finite(pos) || !KnownHitEffect(hitEffect) || !KnownWeaponHitType(weaponHitType)) return;
  if (!ResourceManager::Instance) return;
  auto& list = ResourceManager::Instance->list;
  auto found = list.find(objectID);
  if (found == list.end() || !found->second) return;
  auto* hitable = found->second->Get<Hitable>();
  // A second answer for an object already down changes nothing.
  if (hitable == nullptr || hitable->hp <= 0) return;
  bool keepsOnlyRock = weaponHitType == static_cast<int32_t>(WeaponHitType::Undefined) ||
                       weaponHitType == static_cast<int32_t>(WeaponHitType::Rock);
  if (!keepsOnlyRock && GameManager::instance) GameManager::instance->onlyRock = false;
  hitable->Damage(std::max(hp, 0), fromClient, hitEffect, pos);
}

void ClientHandle::AnimationUpdate(Packet& packet) {
  int32_t slot = packet.ReadInt();
  int32_t animation = packet.ReadInt();
  bool b = packet.ReadBool();
  if (OtherAvatar(slot) == nullptr || animation < 0 || animation > kLastAnimation) return;
  if (auto* remote = RemoteAvatar(slot)) remote->NewAnimation(animation, b);
}

// --- items, chests and interactables ---

namespace {

// A new pickup needs the registry, a known item or powerup, an amount and an id not yet in use.
bool CanSpawnPickup(int32_t objectId) {
  return ItemManager::Instance && ItemManager::Instance->FindPickup(objectId) == nullptr;
}

bool CanSpawnStack(int32_t itemId, int32_t amount, int32_t objectId) {
  return CanSpawnPickup(objectId) && ItemManager::Instance->GetItem(itemId) != nullptr && amount > 0;
}

Interactable* RegisteredInteractable(int32_t objectId) {
  auto* registry = ResourceManager::Instance.TryGet();
  if (registry == nullptr) return nullptr;
  auto found = registry->list.find(objectId);
  if (found == registry->list.end() || !found->second) return nullptr;
  return found->second->GetInChildren<Interactable>(true);
}

}  // namespace

void ClientHandle::DropItem(Packet& packet) {
  int32_t fromClient = packet.ReadInt();
  int32_t itemId = packet.ReadInt();
  int32_t amount = packet.ReadInt();
  int32_t objectId = packet.ReadInt();
  if (!CanSpawnStack(itemId, amount, objectId)) return;
  ItemManager::Instance->DropItem(fromClient, itemId, amount, objectId);
}

void ClientHandle::PickupItem(Packet& packet) {
  int32_t picker = packet.ReadInt();
  int32_t objectId = packet.ReadInt();
  if (!ItemManager::Instance) return;
  engine::Object* pickup = ItemManager::Instance->FindPickup(objectId);
  Item* item = pickup != nullptr ? pickup->Get<Item>() : nullptr;
  if (item == nullptr) return;
  if (item->powerup != nullptr && GameManager::instance) GameManager::instance->powerupsPickedup = true;
  if (picker == LocalClient::myId && !LocalClient::serverOwner) {
    if (item->powerup != nullptr) {
      if (PowerupInventory::Instance)
        PowerupInventory::Instance->AddPowerup(item->powerup->name, item->powerup->id, objectId);
    } else if (item->item) {
      LocalBag::Give(*item->item);
    }
  }
  if (!LocalClient::serverOwner) ItemManager::Instance->PickupItem(objectId);
}

void ClientHandle::DropResources(Packet& packet) {
  int32_t fromClient = packet.ReadInt();
  int32_t dropTableId = packet.ReadInt();
  int32_t objectId = packet.ReadInt();
  engine::log::Info("CLIENT: Dropping resources with id: {}", objectId);
  if (!CanSpawnPickup(objectId)) return;
  ItemManager::Instance->DropResource(fromClient, dropTableId, objectId);
}

void ClientHandle::OpenChest(Packet& packet) {
  int32_t fromClient = packet.ReadInt();
  int32_t chestId = packet.ReadInt();
  bool use = packet.ReadBool();
  auto* chests = ChestManager::Instance.TryGet();
  if (chests == nullptr) return;
  Chest* chest = chests->FindChest(chestId);
  if (chest == nullptr) return;
  engine::log::Info("player{} now {} chest{}", fromClient, use, chestId);
  chests->UseChest(chestId, use);
  if (!use || fromClient != LocalClient::myId) return;
  auto* panel = OtherInput::Instance.TryGet();
  if (panel == nullptr) return;
  if (panel->currentChest && panel->currentChest.TryGet() != chest) {
    ClientSend::RequestChest(panel->currentChest->id, false);
    panel->currentChest.Reset();
  }
  panel->currentChest = *chest;
  auto* interact = chest->GetObject().Get<ChestInteract>();
  OtherInput::CraftingState state = interact != nullptr ? interact->state : OtherInput::CraftingState::Chest;
  if (panel->inventoryOpen) {
    panel->craftingState = state;
  } else {
    panel->ToggleInventory(state);
  }
  if (!panel->inventoryOpen) {
    // No bag window to show it beside: the chest is let go at once rather than held with nothing to close.
    ClientSend::RequestChest(chestId, false);
    panel->currentChest.Reset();
    return;
  }
  ShowChestWindow(*chest, state);
}

void ClientHandle::UpdateChest(Packet& packet) {
  packet.ReadInt();  // the sender plays no part here
  int32_t chestId = packet.ReadInt();
  int32_t cellId = packet.ReadInt();
  int32_t itemId = packet.ReadInt();
  int32_t amount = packet.ReadInt();
  auto* chests = ChestManager::Instance.TryGet();
  if (chests == nullptr || !chests->IsValidUpdate(chestId, cellId, itemId, amount)) return;
  chests->UpdateChest(chestId, cellId, itemId, amount);
}

void ClientHandle::PickupInteract(Packet& packet) {
  int32_t fromClient = packet.ReadInt();
  int32_t objectId = packet.ReadInt();
  engine::log::Info("Received pickup with id: {}", objectId);
  Interactable* interactable = RegisteredInteractable(objectId);
  if (interactable == nullptr) return;
  bool remains = interactable->RemainsAfterUse();
  interactable->AllExecute();
  if (fromClient == LocalClient::myId && !LocalClient::serverOwner) interactable->LocalExecute();
  // A door stays to be used again; everything else on this road is used up.
  if (!LocalClient::serverOwner && !remains && ResourceManager::Instance) {
    ResourceManager::Instance->RemoveInteractItem(objectId);
  }
}

void ClientHandle::DropItemAtPosition(Packet& packet) {
  int32_t itemId = packet.ReadInt();
  int32_t amount = packet.ReadInt();
  int32_t objectId = packet.ReadInt();
  glm::vec3 position = packet.ReadVector3();
  if (!Finite(position) || !CanSpawnStack(itemId, amount, objectId)) return;
  ItemManager::Instance->DropItemAtPosition(itemId, amount, position, objectId);
}

void ClientHandle::DropPowerupAtPosition(Packet& packet) {
  int32_t powerupId = packet.ReadInt();
  int32_t objectId = packet.ReadInt();
  glm::vec3 position = packet.ReadVector3();
  if (!Finite(position) || !CanSpawnPickup(objectId) || ItemManager::Instance->GetPowerup(powerupId) == nullptr) {
    return;
  }
  ItemManager::Instance->DropPowerupAtPosition(powerupId, position, objectId);
}

void ClientHandle::Interact(Packet& packet) {
  int32_t objectId = packet.ReadInt();
  int32_t fromId = packet.ReadInt();
  Interactable* interactable = RegisteredInteractable(objectId);
  if (interactable == nullptr || interactable->IsStarted()) return;
  if (fromId == LocalClient::myId) interactable->LocalExecute();
  interactable->AllExecute();
}

// --- hits on players, arrows, effects and the boat ---

namespace {

/// The attacker of a hit or a death that no player dealt.
constexpr int32_t kNoKiller = -1;

/// Any player's object in this match, the local player's included.
engine::Object* AnyAvatar(int32_t slot) {
  auto found = GameManager::players.find(slot);
  return found == GameManager::players.end() ? nullptr : found->second.TryGet();
}

}  // namespace

void ClientHandle::PlayerHit(Packet& packet) {
  int32_t fromClient = packet.ReadInt();
  int32_t damage = packet.ReadInt();
  float ratio = packet.ReadFloat();
  int32_t hurtPlayer = packet.ReadInt();
  int32_t hitEffect = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  if (damage < 0 || !std::isfinite(ratio) || !KnownHitEffect(hitEffect) || !Finite(pos)) return;
  // Somebody was hurt in this match, whether or not this peer still shows the one who was.
  if (damage > 0 && GameManager::instance) GameManager::instance->damageTaken = true;
  engine::log::Info("recevied player hit. Damage: {}, ratio: {}from: {}, to: {}", damage, ratio, fromClient,
                    hurtPlayer);
  engine::Object* avatar = AnyAvatar(hurtPlayer);
  if (avatar == nullptr) return;
  if (hurtPlayer == LocalClient::myId) {
    // The host has taken the armour off already. A hit that its victim reported itself came from a mob or a
    // damage volume: no player dealt it, and the death it may bring must not name the victim as its own killer.
    bool fromAMob = fromClient == hurtPlayer;
    if (auto* status = PlayerStatus::Instance.TryGet()) {
      status->DealDamage(damage, fromAMob ? PlayerStatus::DamageType::Mob : PlayerStatus::DamageType::Player, true,
                         fromAMob ? kNoKiller : fromClient);
    }
  } else if (auto* record = avatar->Get<PlayerManager>()) {
    record->SetHpRatio(std::max(ratio, 0.0f));
  }
  if (auto* target = avatar->GetInChildren<HitableActor>(true)) target->Damage(damage, fromClient, hitEffect, pos);
}

void ClientHandle::ShootArrowFromPlayer(Packet& packet) {
  glm::vec3 pos = packet.ReadVector3();
  glm::vec3 rot = packet.ReadVector3();
  float force = packet.ReadFloat();
  int32_t arrowId = packet.ReadInt();
  int32_t playerId = packet.ReadInt();
  if (!Finite(pos) || !Finite(rot) || !std::isfinite(force) || OtherAvatar(playerId) == nullptr) return;
  if (!ItemManager::Instance || ItemManager::Instance->GetItem(arrowId) == nullptr) return;
  // The arrow flies from `pos` along `rot`, passes through its shooter's avatar and hurts nothing here.
  if (auto* projectiles = ProjectileController::Instance.TryGet()) {
    projectiles->SpawnProjectileFromPlayer(pos, rot, force, arrowId, playerId);
  }
}

void ClientHandle::RemoveResource(Packet& packet) {
  int32_t objectId = packet.ReadInt();
  auto* registry = ResourceManager::Instance.TryGet();
  if (registry == nullptr || registry->list.count(objectId) == 0) return;
  registry->RemoveItem(objectId, false);
}

void ClientHandle::SpawnEffect(Packet& packet) {
  int32_t effectId = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  auto* calculations = PowerupCalculations::Instance.TryGet();
  if (calculations == nullptr || !Finite(pos)) return;
  if (effectId < 0 || static_cast<size_t>(effectId) >= calculations->onHitEffects.size()) return;
  // Only the attacker's own copy deals damage; this one is for the eyes.
  calculations->SpawnOnHitEffect(effectId, false, pos, 0);
}

void ClientHandle::ShipUpdate(Packet& packet) {
  int32_t step = packet.ReadInt();
  int32_t interactId = packet.ReadInt();
  if (step < static_cast<int32_t>(BoatStep::MarkShip) || step > static_cast<int32_t>(BoatStep::FinishBoat)) return;
  if (step == static_cast<int32_t>(BoatStep::FinishBoat) && interactId < 0) return;
  if (auto* boat = Boat::Instance.TryGet()) boat->UpdateShipStatus(step, interactId);
}

// --- building ---

void ClientHandle::FinalizeBuild(Packet& packet) {
  int32_t fromClient = packet.ReadInt();
  int32_t itemId = packet.ReadInt();
  int32_t objectId = packet.ReadInt();
  glm::vec3 position = packet.ReadVector3();
  int32_t yRot = packet.ReadInt();
  auto* builder = BuildManager::Instance.TryGet();
  if (builder == nullptr || !Finite(position) || !builder->CanBeBuilt(itemId)) return;
  engine::log::Info("Received build, now building");
  builder->BuildItem(fromClient, itemId, objectId, position, yRot, true);
}

// --- mobs ---

namespace {

/// The registered mob of `mobId`, or none: a packet about a mob this peer does not hold is dropped.
Mob* RegisteredMob(int32_t mobId) {
  auto* registry = MobManager::Instance.TryGet();
  return registry != nullptr ? registry->Find(mobId) : nullptr;
}

/// -1 (no player, or a building) or a player of the table.
bool KnownTarget(int32_t targetId) {
  return targetId == -1 || GameManager::players.count(targetId) != 0;
}

// The weapon hit types by number from -1, for the log.
constexpr std::array<const char*, 4> kWeaponHitTypeNames = {"Undefined", "Melee", "Ranged", "Rock"};

bool KnownGuardianType(int32_t guardianType) {
  return guardianType >= -1 && guardianType < kGuardianTypes;
}

}  // namespace

void ClientHandle::MobSpawn(Packet& packet) {
  glm::vec3 pos = packet.ReadVector3();
  int32_t mobType = packet.ReadInt();
  int32_t mobId = packet.ReadInt();
  float multiplier = packet.ReadFloat();
  float bossMultiplier = packet.ReadFloat();
  int32_t guardianType = packet.ReadInt();
  auto* spawner = MobSpawner::Instance.TryGet();
  if (spawner == nullptr || spawner->TypeOf(mobType) == nullptr || !Finite(pos)) return;
  if (!(std::isfinite(multiplier) && multiplier > 0) || !(std::isfinite(bossMultiplier) && bossMultiplier > 0)) return;
  if (!KnownGuardianType(guardianType)) return;
  if (MobManager::Instance && MobManager::Instance->Contains(mobId)) return;
  spawner->SpawnMob(pos, mobType, mobId, multiplier, bossMultiplier, Mob::BossType::None, guardianType);
}

void ClientHandle::MobMove(Packet& packet) {
  int32_t mobId = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  Mob* mob = RegisteredMob(mobId);
  if (mob == nullptr || !Finite(pos)) return;
  mob->SetPosition(pos);
}

void ClientHandle::MobSetDestination(Packet& packet) {
  int32_t mobId = packet.ReadInt();
  glm::vec3 dest = packet.ReadVector3();
  Mob* mob = RegisteredMob(mobId);
  if (mob == nullptr || !Finite(dest)) return;
  mob->SetDestination(dest);
}

void ClientHandle::MobSetTarget(Packet& packet) {
  int32_t mobId = packet.ReadInt();
  int32_t targetId = packet.ReadInt();
  Mob* mob = RegisteredMob(mobId);
  if (mob == nullptr || !KnownTarget(targetId)) return;
  mob->SetTarget(targetId);
  // A woodman that the host sets on a player has turned hostile there.
  if (targetId != -1) WoodmanBehaviour::TurnHostile(*mob);
}

void ClientHandle::MobAttack(Packet& packet) {
  int32_t mobId = packet.ReadInt();
  int32_t targetPlayerId = packet.ReadInt();
  int32_t attackAnimationIndex = packet.ReadInt();
  Mob* mob = RegisteredMob(mobId);
  if (mob == nullptr || !KnownTarget(targetPlayerId)) return;
  if (attackAnimationIndex < 0 || static_cast<size_t>(attackAnimationIndex) >= mob->attackAnimations.size()) return;
  mob->Attack(targetPlayerId, attackAnimationIndex);
  WoodmanBehaviour::TurnHostile(*mob);
}

void ClientHandle::PlayerDamageMob(Packet& packet) {
  int32_t fromClient = packet.ReadInt();
  int32_t mobId = packet.ReadInt();
  int32_t hpLeft = packet.ReadInt();
  int32_t hitEffect = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  int32_t hitWeaponType = packet.ReadInt();
  if (!Finite(pos) || !KnownHitEffect(hitEffect) || !KnownWeaponHitType(hitWeaponType)) return;
  Mob* mob = RegisteredMob(mobId);
  if (mob == nullptr || !mob->hitable || mob->hitable->hp <= 0) return;
  if (hpLeft <= 0 && fromClient == LocalClient::myId) {
    if (auto* status = PlayerStatus::Instance.TryGet())
      status->AddKill(static_cast<WeaponHitType>(hitWeaponType), *mob);
  }
  int32_t left = mob->hitable->Damage(std::max(hpLeft, 0), fromClient, hitEffect, pos);
  bool keepsOnlyRock = hitWeaponType == static_cast<int32_t>(WeaponHitType::Undefined) ||
                       hitWeaponType == static_cast<int32_t>(WeaponHitType::Rock);
  if (!keepsOnlyRock && left >= 1) {
    if (GameManager::instance) GameManager::instance->onlyRock = false;
    engine::log::Error("hit: {}, type: {}, type: {}", mob->GetObject().Name(), hitWeaponType,
                       kWeaponHitTypeNames[static_cast<size_t>(hitWeaponType) + 1]);
  }
}

void ClientHandle::KnockbackMob(Packet& packet) {
  int32_t mobId = packet.ReadInt();
  glm::vec3 dir = packet.ReadVector3();
  Mob* mob = RegisteredMob(mobId);
  if (mob == nullptr || !Finite(dir)) return;
  mob->Knockback(dir);
}

// --- mob projectiles ---

void ClientHandle::MobSpawnProjectile(Packet& packet) {
  glm::vec3 pos = packet.ReadVector3();
  glm::vec3 dir = packet.ReadVector3();
  float force = packet.ReadFloat();
  int32_t itemId = packet.ReadInt();
  int32_t mobObjectId = packet.ReadInt();
  auto* projectiles = ProjectileController::Instance.TryGet();
  if (projectiles == nullptr || !Finite(pos) || !Finite(dir) || !std::isfinite(force)) return;
  // The shot's own mob may be gone here already; the controller then flies it at strength 1.
  projectiles->SpawnMobProjectile(pos, dir, force, itemId, mobObjectId);
}

// --- the dragon, zones, new days and the end of the match ---

namespace {

// The dragon's states: flying, landing, grounded.
constexpr int32_t kLastDragonState = 2;
// The host ends a match with a draw, a defeat, the victory over the dragon, or a versus winner's slot.
bool KnownWinner(int32_t winnerId) {
  return winnerId == GameManager::kDraw || winnerId == GameManager::kDefeat || winnerId == GameManager::kVictory ||
         NetworkController::IsPlayerId(winnerId);
}

/// Reads a zone entity's spawn: position, entity type, object id and zone id.
struct ZoneEntity {
  glm::vec3 pos;
  int32_t entityType;
  int32_t objectId;
  int32_t zoneId;
  static ZoneEntity Read(Packet& packet) {
    ZoneEntity e{};
    e.pos = packet.ReadVector3();
    e.entityType = packet.ReadInt();
    e.objectId = packet.ReadInt();
    e.zoneId = packet.ReadInt();
    return e;
  }
};

SpawnZone* RegisteredZone(int32_t zoneId) {
  auto* zones = MobZoneManager::Instance.TryGet();
  return zones != nullptr ? zones->Find(zoneId) : nullptr;
}

void SpawnZoneEntity(const ZoneEntity& entity) {
  if (!Finite(entity.pos) || entity.entityType < 0 || entity.zoneId < 0) return;
  // The zone's kind checks what it makes: a known mob type under a free mob id, or an item under a free world id.
  if (SpawnZone* zone = RegisteredZone(entity.zoneId)) {
    zone->LocalSpawnEntity(entity.pos, entity.entityType, entity.objectId, entity.zoneId);
  }
}

}  // namespace

void ClientHandle::DragonUpdate(Packet& packet) {
  int32_t state = packet.ReadInt();
  if (state < 0 || state > kLastDragonState) return;
  auto* dragon = Dragon::Instance.TryGet();
  if (dragon == nullptr) return;
  if (auto* body = dragon->GetObject().Root().Get<BobMob>()) body->DragonUpdate(state);
}

void ClientHandle::MobZoneSpawn(Packet& packet) {
  SpawnZoneEntity(ZoneEntity::Read(packet));
}

void ClientHandle::PickupSpawnZone(Packet& packet) {
  SpawnZoneEntity(ZoneEntity::Read(packet));
}

void ClientHandle::MobZoneToggle(Packet& packet) {
  bool show = packet.ReadBool();
  int32_t zoneId = packet.ReadInt();
  if (zoneId < 0) return;
  if (SpawnZone* zone = RegisteredZone(zoneId)) zone->ToggleEntities(show);
}

void ClientHandle::NewDay(Packet& packet) {
  int32_t day = packet.ReadInt();
  auto* hub = GameManager::instance.TryGet();
  if (hub == nullptr || day < 0) return;
  hub->UpdateDay(day);
  // The host's clock leads: each new day starts this peer's clock again at sunrise.
  DayCycle::SetTime(0);
}

void ClientHandle::GameOver(Packet& packet) {
  int32_t winnerId = packet.ReadInt();
  if (!KnownWinner(winnerId) || !GameManager::instance) return;
  GameManager::instance->GameOver(winnerId, GameManager::kEndScreenDelay);
}

void ClientHandle::Clock(Packet& packet) {
  int32_t slot = packet.ReadInt();
  auto* cover = LoadingScreen::Instance.TryGet();
  if (cover == nullptr || slot < 0 || static_cast<size_t>(slot) >= cover->players.size()) return;
  cover->players[static_cast<size_t>(slot)] = true;
}

void ClientHandle::OpenDoor(Packet& packet) {
  // No host sends it any more; it is read so that an old one is no fault.
  packet.ReadInt();
}

// --- the state of other players, and players leaving ---

namespace {

// Pet ids: 0 never chosen, 1 no pet, then the four pets.
constexpr int32_t kLastPetId = 5;

/// The record on another player's avatar, or nullptr for the local player and slots without one.
PlayerManager* RemoteRecord(int32_t slot) {
  engine::Object* avatar = OtherAvatar(slot);
  return avatar != nullptr ? avatar->Get<PlayerManager>() : nullptr;
}

}  // namespace

void ClientHandle::PlayerPosition(Packet& packet) {
  int32_t slot = packet.ReadInt();
  glm::vec3 position = packet.ReadVector3();
  if (!Finite(position)) return;
  if (auto* record = RemoteRecord(slot)) record->SetDesiredPosition(position);
}

void ClientHandle::PlayerRotation(Packet& packet) {
  int32_t slot = packet.ReadInt();
  float yOrientation = packet.ReadFloat();
  float xOrientation = packet.ReadFloat();
  if (!std::isfinite(yOrientation) || !std::isfinite(xOrientation)) return;
  if (auto* record = RemoteRecord(slot)) record->SetDesiredRotation(yOrientation, xOrientation);
}

void ClientHandle::DisconnectPlayer(Packet& packet) {
  int32_t slot = packet.ReadInt();
  engine::log::Info("Player {} has disconnected", slot);
  auto* hub = GameManager::instance.TryGet();
  if (slot == LocalClient::myId) {
    if (auto* platform = SteamManager::Instance.TryGet()) platform->leaveLobby();
    if (hub != nullptr) hub->LeaveGame(false);
    return;
  }
  if (hub != nullptr) hub->DisconnectPlayer(slot);
}

void ClientHandle::ReceivePlayerPing(Packet& packet) {
  glm::vec3 position = packet.ReadVector3();
  std::string username = packet.ReadString();
  if (!Finite(position)) return;
  if (auto* pings = PingController::Instance.TryGet()) pings->MakePing(position, username, "");
}

void ClientHandle::ReceivePlayerArmor(Packet& packet) {
  int32_t slot = packet.ReadInt();
  int32_t armorSlot = packet.ReadInt();
  int32_t itemId = packet.ReadInt();
  engine::log::Info("received armor slot: {}, armor: {}", armorSlot, itemId);
  if (armorSlot < 0 || armorSlot >= OnlinePlayer::kArmorSlots) return;
  if (itemId != kNoItem && (!ItemManager::Instance || ItemManager::Instance->GetItem(itemId) == nullptr)) return;
  if (auto* record = RemoteRecord(slot)) record->SetArmor(armorSlot, itemId);
}

void ClientHandle::PlayerHp(Packet& packet) {
  int32_t slot = packet.ReadInt();
  float hpRatio = packet.ReadFloat();
  if (!std::isfinite(hpRatio)) return;
  if (auto* record = RemoteRecord(slot)) record->SetHpRatio(std::clamp(hpRatio, 0.0f, 1.0f));
}

void ClientHandle::PlayerAddDeaths(Packet& packet) {
  packet.ReadInt();  // the dead player
  packet.ReadInt();  // the killer
}

void ClientHandle::PlayerPetSwitch(Packet& packet) {
  int32_t slot = packet.ReadInt();
  int32_t petId = packet.ReadInt();
  engine::log::Info("PlayerPetSwitch playerId:{} petId:{}", slot, petId);
  if (petId < 0 || petId > kLastPetId || OtherAvatar(slot) == nullptr) return;
  if (auto* hub = GameManager::instance.TryGet()) hub->PlayerSwitchPet(slot, petId);
}

// --- shrines ---

void ClientHandle::ShrineCombatStart(Packet& packet) {
  int32_t shrineId = packet.ReadInt();
  auto* shrine = dynamic_cast<ShrineInteractable*>(RegisteredInteractable(shrineId));
  if (shrine == nullptr) return;
  int32_t count = packet.ReadInt();
  engine::log::Info("starting new shrine with mobs: {}", count);
  // Four bytes a mob id: a count beyond what the packet holds is a broken packet.
  if (count < 0 || count > packet.UnreadLength() / 4) return;
  std::vector<int32_t> mobIds(static_cast<size_t>(count));
  for (int32_t& mobId : mobIds) mobId = packet.ReadInt();
  if (shrine->IsStarted()) return;
  shrine->StartShrine(std::move(mobIds));
}

// --- the connection ---

namespace {

/// Milliseconds from a local time written "yyyy-MM-dd HH:mm:ss.fff" to now; none when the text is no such time.
std::optional<int64_t> MillisecondsSince(const std::string& text) {
  DateTime sent{};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  char end = 0;
  int read = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d%c", &year, &month, &day, &hour, &minute, &second,
                         &millisecond, &end);
  if (read != 7 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
      year < 1 || hour < 0 || minute < 0 || second < 0 || millisecond < 0) {
    return std::nullopt;
  }
  sent.year = year;
  sent.month = month;
  sent.day = day;
  sent.hour = hour;
  sent.minute = minute;
  sent.second = second;
  sent.millisecond = millisecond;
  return Utils::GetTimestampMiliseconds() - sent.ToUnixMilliseconds();
}

}  // namespace

void ClientHandle::Welcome(Packet& packet) {
  std::string msg = packet.ReadString();
  packet.ReadFloat();  // the host's clock, which a client does not follow
  int32_t toClient = CheckedPlayerId(packet.ReadInt());
  engine::log::Info("Message from server: {}", msg);
  if (auto* panel = UiManager::instance.TryGet()) panel->ConnectionSuccessful();
  LocalClient::myId = toClient;
  auto* client = LocalClient::instance.TryGet();
  ClientSend::WelcomeReceived(toClient, client != nullptr ? client->GetObject().Name() : std::string());
  if (NetworkController::CurrentType() == NetworkController::NetworkType::Classic) {
    LocalClient::UDP::Connect(LocalClient::TCP::LocalPort());
  }
}

void ClientHandle::KickPlayer(Packet&) {
  // In the party room the kick leaves the party too, through the room's own close, which leaves the lobby.
  if (auto hub = UIManager::Instance(); hub && hub->menus.count(UIMenuBase::MenuType::Room) != 0) {
    if (auto* room = hub->GetMenu<UIMenuRoom>(UIMenuBase::MenuType::Room); room != nullptr && hub->IsMenu(room)) {
      room->UIResponse_Close();
      return;
    }
  }
  if (auto* platform = SteamManager::Instance.TryGet()) platform->leaveLobby();
  if (auto* hub = GameManager::instance.TryGet()) hub->LeaveGame(false);
}

void ClientHandle::ReceivePing(Packet& packet) {
  packet.ReadInt();  // this peer's own slot
  std::string ms = packet.ReadString();
  auto ping = MillisecondsSince(ms);
  if (!ping) return;
  NetStatus::AddPing(*ping);
}

void ClientHandle::ConnectionEstablished(Packet&) {
  engine::log::Info("connection has successfully been established. ready to enter game");
  GameManager::connected = true;
}

void ClientHandle::ReceiveStatus(Packet&) {
  engine::log::Info("received status");
}

void ClientHandle::Ready(Packet& packet) {
  packet.ReadInt();   // the player
  packet.ReadBool();  // its ready flag
}

void ClientHandle::ReceiveChatMessage(Packet& packet) {
  int32_t fromClient = packet.ReadInt();
  std::string username = packet.ReadString();
  std::string msg = packet.ReadString();
  if (auto* chat = ChatBox::Instance.TryGet()) chat->AppendMessage(fromClient, msg, username);
}

// --- deaths, graves, revives and the end of the match ---

void ClientHandle::PlayerDied(Packet& packet) {
  int32_t slot = CheckedPlayerId(packet.ReadInt());
  glm::vec3 gravePosition = packet.ReadVector3();
  int32_t killer = packet.ReadInt();  // counted only by the achievements
  if (!Finite(gravePosition) || AnyAvatar(slot) == nullptr) return;
  if (auto* hub = GameManager::instance.TryGet()) hub->KillPlayer(slot, gravePosition);
  if (killer == LocalClient::myId && slot != LocalClient::myId &&
      GameManager::gameSettings.gameMode == GameSettings::GameMode::Survival) {
    if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->AddPlayerKill();
  }
}

void ClientHandle::RespawnPlayer(Packet& packet) {
  int32_t slot = CheckedPlayerId(packet.ReadInt());
  glm::vec3 position = packet.ReadVector3();
  if (AnyAvatar(slot) == nullptr) return;
  if (auto* hub = GameManager::instance.TryGet()) hub->RespawnPlayer(slot, position);
}

void ClientHandle::RevivePlayer(Packet& packet) {
  int32_t reviver = packet.ReadInt();
  int32_t revivedId = CheckedPlayerId(packet.ReadInt());
  bool atGrave = packet.ReadBool();
  int32_t objectId = packet.ReadInt();
  auto* hub = GameManager::instance.TryGet();
  engine::Object* avatar = AnyAvatar(revivedId);
  if (hub == nullptr || avatar == nullptr) return;
  hub->RespawnPlayer(revivedId, glm::vec3(0));
  auto* totem = RespawnTotemUI::Instance.TryGet();
  if (!atGrave) {
    // A revive bought at the totem is paid by whoever bought it, from its own bag.
    if (reviver == LocalClient::myId && totem != nullptr) {
      if (auto* bag = InventoryUI::Instance.TryGet()) bag->UseMoney(totem->GetRevivePrice());
    }
    if (auto* record = avatar->Get<PlayerManager>()) record->RemoveGrave();
  }
  if (totem != nullptr) totem->Refresh();
  if (Interactable* grave = RegisteredInteractable(objectId)) grave->AllExecute();
  if (reviver == LocalClient::myId) {
    if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->ReviveTeammate();
  }
}

void ClientHandle::SpawnGrave(Packet& packet) {
  int32_t slot = CheckedPlayerId(packet.ReadInt());
  int32_t graveObjectId = packet.ReadInt();
  glm::vec3 position = packet.ReadVector3();
  if (!Finite(position) || graveObjectId < 0 || AnyAvatar(slot) == nullptr) return;
  if (auto* hub = GameManager::instance.TryGet()) hub->SpawnGrave(position, slot, graveObjectId);
}

void ClientHandle::ReceiveStats(Packet& packet) {
  auto* hub = GameManager::instance.TryGet();
  if (hub == nullptr) {
    engine::log::Error("Statistics outside a match dropped");
    return;
  }
  hub->MakeStats(packet);
}

}  // namespace borl
