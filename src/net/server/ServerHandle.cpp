/*
 * Applies what clients ask for to the host's state and passes the outcome to the peers through
 * ServerSend. A handler typically reads its fields, drops the frame if the sender's slot has no
 * player record or a value is out of range, changes the record or the world, and sends last.
 * Because the host is also a client, a send may run its own client handlers before it returns, so
 * state is generally settled first. Some effects belong to the host's own player alone and are
 * applied where the sender is LocalClient::myId. Departures and finished loading lead to the check
 * that starts the match.
 */
#include "net/server/ServerHandle.h"
#include "core/achievements/AchievementManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "combat/hit/Hitable.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/Interactable.h"
#include "items/building/BuildManager.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/inventory/InventoryUI.h"
#include "items/loot/LootExtra.h"
#include "items/loot/PickupInteract.h"
#include "items/pickups/Item.h"
#include "items/pickups/LocalBag.h"
#include "items/powerups/PowerupCalculations.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemManager.h"
#include "items/shrines/RespawnTotemUI.h"
#include "net/client/LocalClient.h"
#include "net/protocol/PacketIds.h"
#include "net/protocol/PlayerDataPacket.h"
#include "net/protocol/WireValues.h"
#include "net/server/Player.h"
#include "net/server/Server.h"
#include "net/server/ServerSend.h"
#include "online/room/ServerGameConfig.h"
#include "player/PlayerManager.h"
#include "player/vitals/PlayerStatus.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using wire::KnownHitEffect;
using wire::KnownWeaponHitType;

constexpr const char* kJoinWelcomeText = "weclome";
// Also stands for "no player" where a death names its killer.
constexpr int32_t kSystemSender = -1;
constexpr const char* kSystemName = "Server";

// The shared path of leaving and being kicked; only the chat line differs. The record is fetched
// first and held to the end, because the chat line needs its name and the slot is emptied further
// down.
void RemovePlayer(int32_t slot, const char* how) {
  auto player = Server::PlayerOf(slot);
  ServerSend::DisconnectPlayer(slot);
  try {
    // A slot without a record has no name to announce. The throw leads to the same log line as a
    // failed send, and the clean-up below still runs.
    if (!player) throw std::runtime_error("no player record");
    ServerSend::SendChatMessage(kSystemSender, kSystemName, player->username + how);
  } catch (const std::exception&) {
    engine::log::Error("Failed to send disconnect message to clients");
  }
  // A chest the leaving player held open is free again for everybody.
  if (auto* chests = ChestManager::Instance.TryGet()) chests->ReleaseChestsOf(slot);
  auto entry = Server::clients.find(slot);
  // Empties the entry but keeps its key in the table. The recount that follows skips it: with
  // three of four players ready, the departure of the fourth makes it three of three and the match
  // can start.
  if (entry != Server::clients.end()) entry->second.reset();
  ServerHandle::SendPlayersIntoGameWhenReady();
}

// --- items, chests and interactables ---

const InventoryItem* KnownItem(int32_t itemId) {
  return ItemManager::Instance ? ItemManager::Instance->GetItem(itemId) : nullptr;
}

/// A drop from a seated player of a known item in a positive amount; anything else is logged and ignored.
bool AcceptsDrop(int32_t fromClient, int32_t itemId, int32_t amount) {
  if (!Server::PlayerOf(fromClient) || !ItemManager::Instance) return false;
  if (KnownItem(itemId) == nullptr || amount <= 0) {
    engine::log::Warn("drop of item {} x{} from player {} ignored", itemId, amount, fromClient);
    return false;
  }
  return true;
}

// The object registered under a world-object id and its interactable; none when either is missing.
std::pair<engine::Object*, Interactable*> RegisteredInteractable(int32_t objectId) {
  auto* registry = ResourceManager::Instance.TryGet();
  if (registry == nullptr) return {nullptr, nullptr};
  auto found = registry->list.find(objectId);
  if (found == registry->list.end() || !found->second) return {nullptr, nullptr};
  engine::Object& object = found->second.Get();
  return {&object, object.GetInChildren<Interactable>(true)};
}

constexpr const char* kChestsStat = "Chests";
constexpr const char* kPowerupsStat = "Powerups";

}  // namespace

// Completes the LAN handshake that Client::TCP::Connect began. The slot the frame came from
// decides who is meant; the id inside the packet is only compared for the log. On the relay the
// lobby has already made the record, so just the confirmation is sent.
void ServerHandle::WelcomeReceived(int32_t fromClient, Packet& packet) {
  int32_t clientIdCheck = packet.ReadInt();
  std::string username = packet.ReadString();
  float r = packet.ReadFloat();
  float g = packet.ReadFloat();
  float b = packet.ReadFloat();
  glm::vec4 colour(r, g, b, 1);
  // The record does not exist yet on the LAN: the welcome reply is what makes it.
  auto client = Server::ClientOf(fromClient);
  if (!client) return;
  if (clientIdCheck != fromClient) engine::log::Info("Something went very wrong in ServerHandle");
  if (NetworkController::CurrentType() == NetworkController::NetworkType::Classic) {
    std::string remote = client->tcp && client->tcp->socket ? client->tcp->socket->Remote().Text() : "";
    engine::log::Info("{} connected successfully and is now player {}.", remote, fromClient);
    client->StartClient(username, colour);
  }
  ServerSend::ConnectionSuccessful(fromClient);
}

void ServerHandle::JoinRequest(int32_t fromClient, Packet& packet) {
  std::string username = packet.ReadString();
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  // A repeated request gets no second welcome and cannot change the name again.
  if (player->joined) {
    engine::log::Error("Player already joined: {}", fromClient);
    return;
  }
  engine::log::Error("Player wants to join, id: {}", fromClient);
  player->joined = true;
  player->username = username;
  ServerSend::Welcome(fromClient, kJoinWelcomeText);
}

void ServerHandle::PlayerDisconnect(int32_t fromClient, Packet&) {
  // After the first request the slot has no record, so a repeated one does nothing.
  if (Server::PlayerOf(fromClient)) DisconnectPlayer(fromClient);
}

void ServerHandle::PingReceived(int32_t fromClient, Packet& packet) {
  std::string sentAt = packet.ReadString();
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  player->PingPlayer();
  // The text goes back exactly as it came; the host does not interpret it.
  ServerSend::PingPlayer(fromClient, sentAt);
}

void ServerHandle::Ready(int32_t fromClient, Packet& packet) {
  bool ready = packet.ReadBool();
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  engine::log::Info("Recevied ready from player: {}", fromClient);
  ServerSend::PlayerReady(fromClient, ready);
  // Setting the flag here does not itself run the start check, unlike PlayerFinishedLoading.
  player->ready = ready;
}

void ServerHandle::PlayerRequestedSpawns(int32_t, Packet&) {
  engine::log::Error("Player requested spawns, but method is not implemented");
}

void ServerHandle::StartedLoading(int32_t fromClient, Packet&) {
  if (auto player = Server::PlayerOf(fromClient)) player->loading = true;
}

void ServerHandle::PlayerFinishedLoading(int32_t fromClient, Packet&) {
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  engine::log::Info("Player finished loading: {}", fromClient);
  // Must be set before the check at the end, or the last player to finish would not count as
  // ready.
  player->ready = true;
  ServerSend::PlayerFinishedLoading(fromClient);
  SendPlayersIntoGameWhenReady();
}

// Starts the match once every slot with a player record is ready. Safe to call after any change,
// since it returns when there is no hub, when the players have already been sent in, or when
// nobody is seated.
void ServerHandle::SendPlayersIntoGameWhenReady() {
  auto* hub = GameManager::instance.TryGet();
  if (hub == nullptr || hub->playersSentIntoGame) return;
  int n = 0;
  int r = 0;
  for (const auto& [slot, client] : Server::clients) {
    // Emptied slots and LAN connections that have not answered the welcome are not waited for.
    // With slots 0, 1 and 2 and slot 1 emptied, n is 2, and two ready players are enough.
    if (!client || !client->player) continue;
    ++n;
    if (client->player->ready) ++r;
  }
  if (n == 0 || r < n) return;
  engine::log::Info("ready players: {} / {}", r, n);
  bool versus = GameManager::gameSettings.gameMode == GameSettings::GameMode::Versus;
  // Asks for one position per counted player, so the number follows those present, not the size of
  // the table.
  hub->SendPlayersIntoGame(versus ? hub->FindVersusSpawnPositions(n) : hub->FindSurvivalSpawnPositions(n));
}

void ServerHandle::DisconnectPlayer(int32_t fromClient) {
  RemovePlayer(fromClient, " disconnected");
}

void ServerHandle::KickPlayer(int32_t client) {
  RemovePlayer(client, " kicked");
}

// --- hits and the held item ---

namespace {

constexpr int32_t kNoItem = -1;
constexpr int32_t kLastAnimation = 2;  // Attack 0, Eat 1, Charge 2

// One NaN or infinite coordinate is enough to refuse the point, which keeps such values out of
// records and outgoing packets.
bool FinitePoint(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Whether a hit of this kind keeps the match's "only rocks" achievement alive.
bool KeepsOnlyRock(int32_t weaponHitType) {
  return weaponHitType == static_cast<int32_t>(WeaponHitType::Undefined) ||
         weaponHitType == static_cast<int32_t>(WeaponHitType::Rock);
}

/// The resource hit component of a registered world object that still stands, or nullptr.
HitableResource* StandingResource(int32_t objectID) {
  if (!ResourceManager::Instance) return nullptr;
  auto& list = ResourceManager::Instance->list;
  auto found = list.find(objectID);
  if (found == list.end() || !found->second) return nullptr;
  auto* resource = found->second->Get<HitableResource>();
  return resource != nullptr && resource->hp >= 1 ? resource : nullptr;
}

}  // namespace

void ServerHandle::WeaponInHand(int32_t fromClient, Packet& packet) {
  int32_t itemID = packet.ReadInt();
  if (!Server::PlayerOf(fromClient)) return;
  // -1 is an empty hand and is passed on; any other id must be in the item registry.
  if (itemID != kNoItem && (!ItemManager::Instance || ItemManager::Instance->GetItem(itemID) == nullptr)) return;
  ServerSend::WeaponInHand(fromClient, itemID);
}

void ServerHandle::PlayerHitObject(int32_t fromClient, Packet& packet) {
  int32_t damage = packet.ReadInt();
  int32_t objectID = packet.ReadInt();
  int32_t hitEffect = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  int32_t weaponHitType = packet.ReadInt();
  if (!Server::PlayerOf(fromClient)) return;
  ApplyObjectHit(fromClient, objectID, damage, hitEffect, pos, weaponHitType);
}

// The host's rule for a hit on a resource, separate from the packet so that it takes plain values.
// Bad values and resources that no longer stand end it before anything changes.
void ServerHandle::ApplyObjectHit(int32_t attacker, int32_t objectID, int32_t damage, int32_t hitEffect, glm::vec3 pos,
                                  int32_t weaponHitType) {
  // A hit of nothing (or a "hit" that would heal) is never sent by a sound client.
  if (damage < 1 || !KnownHitEffect(hitEffect) || !KnownWeaponHitType(weaponHitType) || !FinitePoint(pos)) return;
  HitableResource* resource = StandingResource(objectID);
  if (resource == nullptr) return;

  // Damage receives the new hit points, not the blow, and gets them unclamped. With 10 points left
  // and a blow of 15 it is given -5; the loot is then dropped and the peers are told 0.
  int32_t newHp = resource->hp - damage;
  resource->hp = resource->Damage(newHp, attacker, hitEffect, pos);
  engine::log::Info("object hit from: {}", attacker);
  if (newHp <= 0) {
    engine::log::Info("dropping item");
    LootExtra::CheckDrop(attacker, resource->dropTable, resource->dropItem, resource->GetObject());
    newHp = 0;
  }
  ServerSend::PlayerHitObject(attacker, objectID, newHp, hitEffect, pos, weaponHitType);
  // Reached only by a valid hit on a standing resource, so a refused hit cannot spoil the
  // achievement.
  if (!KeepsOnlyRock(weaponHitType) && GameManager::instance) GameManager::instance->onlyRock = false;
}

void ServerHandle::AnimationUpdate(int32_t fromClient, Packet& packet) {
  int32_t animation = packet.ReadInt();
  bool b = packet.ReadBool();
  if (!Server::PlayerOf(fromClient)) return;
  if (animation < 0 || animation > kLastAnimation) return;
  ServerSend::AnimationUpdate(fromClient, animation, b);
}

// --- items, chests and interactables ---

void ServerHandle::ItemDropped(int32_t fromClient, Packet& packet) {
  int32_t itemId = packet.ReadInt();
  int32_t amount = packet.ReadInt();
  if (!AcceptsDrop(fromClient, itemId, amount)) return;
  // The host draws the world-object id and uses it both for its own drop and in the packet, so a
  // later pickup request names the same object on both sides.
  int32_t objectId = ItemManager::GetNextId();
  ItemManager::Instance->DropItem(fromClient, itemId, amount, objectId);
  ServerSend::DropItem(fromClient, itemId, amount, objectId);
}

void ServerHandle::ItemDroppedAtPosition(int32_t fromClient, Packet& packet) {
  int32_t itemId = packet.ReadInt();
  int32_t amount = packet.ReadInt();
  glm::vec3 position = packet.ReadVector3();
  if (!AcceptsDrop(fromClient, itemId, amount)) return;
  // Same id rule as in ItemDropped; here the packet carries the place as well.
  int32_t objectId = ItemManager::GetNextId();
  ItemManager::Instance->DropItemAtPosition(itemId, amount, position, objectId);
  ServerSend::DropItemAtPosition(itemId, amount, objectId, position);
}

// Settles who gets a pickup: the first request to arrive finds the object, later ones find none
// and end silently. A powerup is counted in the sender's record for the host's damage sums, while
// the item itself is granted here only to the host's own player.
void ServerHandle::ItemPickedUp(int32_t fromClient, Packet& packet) {
  int32_t objectId = packet.ReadInt();
  auto player = Server::PlayerOf(fromClient);
  if (!player || !ItemManager::Instance) return;
  engine::log::Info("object: {} picked up by player: {}", objectId, fromClient);
  engine::Object* pickup = ItemManager::Instance->FindPickup(objectId);
  Item* item = pickup != nullptr ? pickup->Get<Item>() : nullptr;
  if (item == nullptr) return;  // another player took it first
  const Powerup* powerup = item->powerup;
  if (powerup != nullptr && powerup->id >= 0) {
    auto index = static_cast<size_t>(powerup->id);
    // A record made before the item registry existed has an empty list. Powerup id 5 then grows it
    // to six entries, and entry 5 becomes 1.
    if (player->powerups.size() <= index) player->powerups.resize(index + 1, 0);
    player->powerups[index] += 1;
  }
  if (fromClient == LocalClient::myId) {
    if (powerup != nullptr) {
      if (PowerupInventory::Instance) PowerupInventory::Instance->AddPowerup(powerup->name, powerup->id, objectId);
    } else if (item->item) {
      LocalBag::Give(*item->item);
    }
  }
  if (powerup != nullptr) {
    if (GameManager::instance) GameManager::instance->powerupsPickedup = true;
    player->stats[kPowerupsStat] += 1;
  }
  // Follows the last use of `item` and `powerup`, which belong to the pickup being taken away
  // here.
  ItemManager::Instance->PickupItem(objectId);
  ServerSend::PickupItem(fromClient, objectId);
}

// Serialises access to a chest. A request to open succeeds only while the chest is closed, and
// `users` remembers who holds it so that RemovePlayer can release it; a request to close clears
// both marks.
void ServerHandle::RequestChest(int32_t fromClient, Packet& packet) {
  int32_t chestId = packet.ReadInt();
  bool use = packet.ReadBool();
  auto* chests = ChestManager::Instance.TryGet();
  if (!Server::PlayerOf(fromClient) || chests == nullptr) return;
  Chest* chest = chests->FindChest(chestId);
  if (chest == nullptr) return;
  if (!use) {
    chests->UseChest(chestId, false);
    chests->users.erase(chestId);
    ServerSend::OpenChest(fromClient, chestId, false);
    return;
  }
  if (chests->IsChestOpen(chestId)) return;  // somebody has it; no answer
  chests->UseChest(chestId, true);
  chests->users[chestId] = fromClient;
  // The chest is already marked as open and owned, so a handler run by this send sees it taken.
  ServerSend::OpenChest(fromClient, chestId, true);
  if (auto* interact = chest->GetObject().Get<ChestInteract>()) interact->ServerExecute(fromClient);
}

void ServerHandle::UpdateChest(int32_t fromClient, Packet& packet) {
  int32_t chestId = packet.ReadInt();
  int32_t cellId = packet.ReadInt();
  int32_t itemId = packet.ReadInt();
  int32_t amount = packet.ReadInt();
  auto* chests = ChestManager::Instance.TryGet();
  if (!Server::PlayerOf(fromClient) || chests == nullptr) return;
  // The whole update is judged before the host's copy changes; a refused one is neither stored nor
  // passed on.
  if (!chests->IsValidUpdate(chestId, cellId, itemId, amount)) {
    engine::log::Warn("chest update {} cell {} item {} x{} from player {} ignored", chestId, cellId, itemId, amount,
                      fromClient);
    return;
  }
  engine::log::Debug("received chest update");
  engine::log::Debug("now sending to other players");
  chests->UpdateChest(chestId, cellId, itemId, amount);
  ServerSend::UpdateChest(fromClient, chestId, cellId, itemId, amount);
}

// Uses an interactable on behalf of the sender: the local step only if the sender is the host's
// own player, then the step for all peers, then the host's step, then the packet.
void ServerHandle::ItemInteract(int32_t fromClient, Packet& packet) {
  int32_t objectId = packet.ReadInt();
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  auto [object, interactable] = RegisteredInteractable(objectId);
  if (interactable == nullptr) return;
  // Both answers are taken before the interactable runs, since using it may change what it would
  // say.
  bool container = dynamic_cast<LootContainerInteract*>(interactable) != nullptr;
  bool remains = interactable->RemainsAfterUse();
  if (fromClient == LocalClient::myId) interactable->LocalExecute();
  interactable->AllExecute();
  interactable->ServerExecute(fromClient);
  ServerSend::PickupInteract(fromClient, objectId);
  if (container) player->stats[kChestsStat] += 1;
  // What is used up leaves the host's registry as it leaves every other peer's, so no second use finds it.
  if (!remains && ResourceManager::Instance) ResourceManager::Instance->RemoveInteractItem(objectId);
}

void ServerHandle::Interact(int32_t fromClient, Packet& packet) {
  int32_t objectId = packet.ReadInt();
  if (!Server::PlayerOf(fromClient)) return;
  auto [object, interactable] = RegisteredInteractable(objectId);
  // A started interactable ignores further requests, so two players using it at nearly the same
  // time trigger it once.
  if (interactable == nullptr || interactable->IsStarted()) return;
  if (fromClient == LocalClient::myId) interactable->LocalExecute();
  interactable->ServerExecute(fromClient);
  interactable->AllExecute();
  ServerSend::Interact(objectId, fromClient);
}

// --- hits on players, shrines, arrows, effects and the boat ---

namespace {

constexpr const char* kDamageTakenStat = "DamageTaken";
// The armour-piercing hardness of a player, the same for everyone.
constexpr float kPlayerHardness = 0.5f;

bool FiniteNumber(float value) {
  return std::isfinite(value);
}

/// Whether `effectId` names an on-hit effect of this match; without the table any id from 0 up passes.
bool KnownOnHitEffect(int32_t effectId) {
  if (effectId < 0) return false;
  auto* calculations = PowerupCalculations::Instance.TryGet();
  // The id must be an index of the table: with three effects, 0, 1 and 2 pass and 3 does not.
  return calculations == nullptr || static_cast<size_t>(effectId) < calculations->onHitEffects.size();
}

bool KnownBoatStep(int32_t step) {
  return step >= static_cast<int32_t>(BoatStep::MarkShip) && step <= static_cast<int32_t>(BoatStep::FinishBoat);
}

}  // namespace

// Works out a blow against a player on the host. The client sends raw damage; the host applies the
// mob multiplier or the friendly-fire rule, then armour, lowers its own count of the victim's hit
// points and sends the result. The victim needs both a record and an avatar entry.
void ServerHandle::PlayerHit(int32_t fromClient, Packet& packet) {
  int32_t damage = packet.ReadInt();
  int32_t hurtPlayer = packet.ReadInt();
  float sharpness = packet.ReadFloat();
  int32_t hitEffect = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  if (!Server::PlayerOf(fromClient)) return;
  auto hurt = Server::PlayerOf(hurtPlayer);
  if (!hurt || GameManager::players.count(hurtPlayer) == 0) return;
  // A negative blow would heal; no sound client sends one.
  if (damage < 0 || !FiniteNumber(sharpness) || !KnownHitEffect(hitEffect) || !FinitePoint(pos)) return;
  // A player reported as hitting itself was hit by a mob; this is how mob damage to players
  // arrives.
  bool mobHit = hurtPlayer == fromClient;
  float scaled = static_cast<float>(damage);
  if (mobHit) {
    float multiplier = GameManager::instance ? GameManager::instance->MobDamageMultiplier() : 1;
    // Drops the fraction after scaling: 15 damage at a multiplier of 1.5 is 22.5 and becomes 22.
    scaled = std::trunc(scaled * multiplier);
  } else {
    const GameSettings& settings = GameManager::gameSettings;
    // Blows between players pass if friendly fire is on or the mode is Versus; otherwise the frame
    // ends here with nothing changed.
    if (settings.friendlyFire != GameSettings::FriendlyFire::On &&
        settings.gameMode != GameSettings::GameMode::Versus) {
      return;
    }
  }
  auto* powerups = PowerupInventory::Instance.TryGet();
  // Adds the defence from the victim's powerups to the points of the worn armour, which
  // UpdateArmor keeps in totalArmor. Without a powerup inventory only the armour counts.
  float armour = (powerups != nullptr ? powerups->GetDefenseMultiplier(&hurt->powerups) : 0) +
                 static_cast<float>(hurt->totalArmor);
  int32_t dealt = GameManager::CalculateDamage(scaled, armour, sharpness, kPlayerHardness);
  engine::log::Info("Player{} took {} damage from {} and had armor {}", hurtPlayer, dealt, fromClient, armour);
  int32_t hpLeft = hurt->Damage(dealt);
  int32_t maxHp = powerups != nullptr ? powerups->GetMaxHpAndShield(&hurt->powerups) : Player::kFullHp;
  // The share of health left after the blow. From 80 points, 30 dealt leaves 50, and with a
  // maximum of 100 the ratio is 0.5. A maximum of 0 gives 0 instead of a division by zero.
  float ratio = maxHp > 0 ? std::max(0.0f, static_cast<float>(hpLeft) / static_cast<float>(maxHp)) : 0;
  engine::log::Info("estimated hp left: {}, ratio: {}, maxhp: {}", hpLeft, ratio, maxHp);
  if (mobHit) engine::log::Info("Player took damage from mob btw lol");
  ServerSend::HitPlayer(fromClient, dealt, ratio, hurtPlayer, hitEffect, pos);
  // What a player took counts for the one hurt, whoever dealt it.
  hurt->stats[kDamageTakenStat] += dealt;
}

void ServerHandle::ShrineCombatStartRequest(int32_t fromClient, Packet& packet) {
  int32_t shrineId = packet.ReadInt();
  if (!Server::PlayerOf(fromClient)) return;
  auto [object, interactable] = RegisteredInteractable(shrineId);
  // A second request for a fight already under way is dropped.
  if (interactable == nullptr || interactable->IsStarted()) return;
  if (fromClient == LocalClient::myId) interactable->LocalExecute();
  // The shrine's host step starts the fight and announces it.
  interactable->ServerExecute(fromClient);
}

void ServerHandle::ShootArrow(int32_t fromClient, Packet& packet) {
  glm::vec3 pos = packet.ReadVector3();
  glm::vec3 rot = packet.ReadVector3();
  float force = packet.ReadFloat();
  int32_t projectileId = packet.ReadInt();
  if (!Server::PlayerOf(fromClient)) return;
  if (!FinitePoint(pos) || !FinitePoint(rot) || !FiniteNumber(force) || KnownItem(projectileId) == nullptr) return;
  // The host keeps no state for an arrow; it checks the values and passes them on with the
  // shooter's slot.
  ServerSend::ShootArrow(pos, rot, force, projectileId, fromClient);
}

void ServerHandle::SpawnEffect(int32_t fromClient, Packet& packet) {
  int32_t effectId = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  if (!Server::PlayerOf(fromClient) || !KnownOnHitEffect(effectId) || !FinitePoint(pos)) return;
  ServerSend::SpawnEffect(effectId, pos, fromClient);
}

void ServerHandle::ReceiveShipUpdate(int32_t fromClient, Packet& packet) {
  int32_t step = packet.ReadInt();
  int32_t interactId = packet.ReadInt();
  if (!Server::PlayerOf(fromClient) || !KnownBoatStep(step)) return;
  // The other steps are passed on from any seated player; only this one is tied to the host's own
  // slot.
  if (step == static_cast<int32_t>(BoatStep::FinishBoat)) {
    // Finishing the boat draws a world-object id, which only the host may do.
    if (fromClient != LocalClient::myId || interactId < 0) {
      engine::log::Warn("boat finish from player {} ignored", fromClient);
      return;
    }
  }
  ServerSend::SendShipUpdate(fromClient, step, interactId);
}

// --- building ---

void ServerHandle::RequestBuild(int32_t fromClient, Packet& packet) {
  int32_t itemId = packet.ReadInt();
  glm::vec3 position = packet.ReadVector3();
  int32_t yRot = packet.ReadInt();
  auto* builder = BuildManager::Instance.TryGet();
  if (!Server::PlayerOf(fromClient) || builder == nullptr) return;
  // CanBeBuilt has to accept the id before the lines below, which read the item's type without a
  // null test.
  if (!FinitePoint(position) || !builder->CanBeBuilt(itemId)) {
    engine::log::Warn("build of item {} from player {} ignored", itemId, fromClient);
    return;
  }
  // Storage takes its id straight from the world-object counter, every other build through the build manager;
  // both are the same counter, so the leaves of a door take the ids right after it.
  const InventoryItem* item = ItemManager::Instance->GetItem(itemId);
  // Storage takes the present counter value and then raises it: at 40 the chest gets 40 and the
  // next object 41.
  int32_t id =
      item->type == InventoryItem::ItemType::Storage ? ResourceManager::globalId++ : BuildManager::GetNextBuildId();
  builder->BuildItem(fromClient, itemId, id, position, yRot, true);
  ServerSend::SendBuild(fromClient, itemId, id, position, yRot);
}

// --- mobs ---

namespace {

constexpr const char* kKillsStat = "Kills";
constexpr const char* kDamageDoneStat = "DamageDone";

}  // namespace

void ServerHandle::PlayerDamageMob(int32_t fromClient, Packet& packet) {
  int32_t mobId = packet.ReadInt();
  int32_t damage = packet.ReadInt();
  float sharpness = packet.ReadFloat();
  int32_t hitEffect = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  int32_t hitWeaponType = packet.ReadInt();
  if (!Server::PlayerOf(fromClient)) return;
  ApplyMobHit(fromClient, mobId, damage, sharpness, hitEffect, pos, hitWeaponType);
}

// The host's rule for a blow against a mob, used for players and, with kNoAttacker, for blows
// without one. It reduces the damage by the mob's defence, hands out loot and the kill when
// nothing is left, pushes a survivor back if the blow was strong enough, and tells the peers.
void ServerHandle::ApplyMobHit(int32_t attacker, int32_t mobId, int32_t damage, float sharpness, int32_t hitEffect,
                               glm::vec3 pos, int32_t hitWeaponType) {
  // A negative blow would heal the mob; no sound client sends one.
  if (damage < 0 || !FiniteNumber(sharpness) || !KnownHitEffect(hitEffect) || !KnownWeaponHitType(hitWeaponType) ||
      !FinitePoint(pos)) {
    return;
  }
  auto* registry = MobManager::Instance.TryGet();
  Mob* mob = registry != nullptr ? registry->Find(mobId) : nullptr;
  // A mob below 1 hit point is already dead; returning here keeps a late blow from paying loot or
  // a kill twice.
  if (mob == nullptr || !mob->hitable || mob->hitable->hp < 1 || mob->mobType == nullptr) return;
  HitableMob& hitable = *mob->hitable;
  const MobType& type = *mob->mobType;
  // A mob's blow has no player behind it: nothing of it is counted for anyone.
  auto player = attacker == kNoAttacker ? nullptr : Server::PlayerOf(attacker);

  int32_t dealt = GameManager::CalculateDamage(static_cast<float>(damage), type.defense, sharpness, type.sharpDefense);
  engine::log::Info("Mob took {} damage from {}.", dealt, attacker);
  // With 30 points left and 45 dealt this is -15, which leads to loot, a kill and a stored 0. The
  // upper bound keeps the result from exceeding maxHp.
  int32_t newHp = std::min(hitable.maxHp, hitable.hp - dealt);
  glm::vec3 mobPosition = mob->transform().Position();
  if (newHp <= 0) {
    LootExtra::DropMobLoot(mob->GetObject(), hitable.dropTable, attacker,
                           mob->IsBuff() ? LootExtra::kBuffMultiplier : 1);
    if (mob->bossType != Mob::BossType::None) LootExtra::BossLoot(mobPosition);
    if (player) player->stats[kKillsStat] += 1;
    newHp = 0;
  }
  // Unlike ApplyObjectHit, this passes the value already raised to 0, and it runs after the loot
  // has been dropped.
  hitable.hp = hitable.Damage(newHp, attacker, hitEffect, pos);

  auto* powerups = PowerupInventory::Instance.TryGet();
  float knockbackRoll = powerups != nullptr && player ? powerups->GetKnockbackMultiplier(&player->powerups) : 0;
  // The blow as a part of full health, not of what is left: 30 dealt to a mob with a maximum of
  // 200 is 0.15. It must exceed the type's threshold, unless the powerup roll alone grants the
  // push. A dead mob is never pushed.
  float share = hitable.maxHp > 0 ? static_cast<float>(dealt) / static_cast<float>(hitable.maxHp) : 0;
  if (newHp > 0 && (share > type.knockbackThreshold || knockbackRoll > 0)) {
    // A player's blow pushes the mob away from that player; a mob's blow away from where it landed.
    glm::vec3 from = player ? mobPosition : pos;
    auto striker = GameManager::players.find(attacker);
    if (player && striker != GameManager::players.end() && striker->second) {
      from = striker->second->transform().Position();
    }
    glm::vec3 dir = mobPosition - from;
    // Removing the height keeps the push horizontal. It also means that an attacker directly above
    // the mob gives no direction.
    dir.y = 0;
    // An attacker standing exactly on the mob pushes it nowhere.
    if (glm::length(dir) > 1e-5f) ServerSend::KnockbackMob(mobId, glm::normalize(dir));
    // Changes only the effect that goes out to the peers; Damage above was given the original one.
    if (hitEffect == static_cast<int32_t>(HitEffect::Normal)) hitEffect = static_cast<int32_t>(HitEffect::Falling);
  } else if (newHp <= 0 && player && attacker == LocalClient::myId) {
    if (auto* status = PlayerStatus::Instance.TryGet()) {
      status->AddKill(static_cast<WeaponHitType>(hitWeaponType), *mob);
    }
  }
  ServerSend::PlayerHitMob(attacker, mobId, newHp, hitEffect, pos, hitWeaponType);
  // Looks at the raw damage, not at what got through the armour, so a blow of 0 leaves the
  // achievement alone while a fully absorbed one ends it.
  if (!KeepsOnlyRock(hitWeaponType) && damage >= 1 && GameManager::instance) GameManager::instance->onlyRock = false;
  if (player) player->stats[kDamageDoneStat] += dealt;
}

// --- the state of one player ---

namespace {

constexpr const char* kDeathsStat = "Deaths";
// Pet ids: 0 never chosen, 1 no pet, then the four pets.
constexpr int32_t kLastPetId = 5;
// Bytes of one bag cell of packet 102: its cell, item and amount.
constexpr int32_t kSavedCellBytes = 12;

/// The name of a slot's player as every peer's avatar table shows it; none without an entry.
const PlayerManager* AvatarRecord(int32_t slot) {
  auto found = GameManager::players.find(slot);
  if (found == GameManager::players.end() || !found->second) return nullptr;
  return found->second->Get<PlayerManager>();
}

// Taking armour off is sent as -1 and is valid.
bool WornOrNone(int32_t itemId) {
  return itemId == kNoItem || KnownItem(itemId) != nullptr;
}

}  // namespace

void ServerHandle::PlayerPosition(int32_t fromClient, Packet& packet) {
  glm::vec3 position = packet.ReadVector3();
  auto player = Server::PlayerOf(fromClient);
  if (!player || !FinitePoint(position)) return;
  // Kept in the record because the outgoing packet is built from it.
  player->pos = position;
  ServerSend::PlayerPosition(*player);
}

void ServerHandle::PlayerRotation(int32_t fromClient, Packet& packet) {
  float yOrientation = packet.ReadFloat();
  float xOrientation = packet.ReadFloat();
  auto player = Server::PlayerOf(fromClient);
  if (!player || !FiniteNumber(yOrientation) || !FiniteNumber(xOrientation)) return;
  player->yOrientation = yOrientation;
  player->xOrientation = xOrientation;
  ServerSend::PlayerRotation(*player);
}

void ServerHandle::ReceivePing(int32_t fromClient, Packet& packet) {
  glm::vec3 position = packet.ReadVector3();
  if (!Server::PlayerOf(fromClient) || !FinitePoint(position)) return;
  const PlayerManager* record = AvatarRecord(fromClient);
  // A map ping without an avatar entry is dropped, while a chat line in the same case goes out
  // with an empty name.
  if (record == nullptr) return;
  ServerSend::SendPing(fromClient, position, record->username);
}

void ServerHandle::ReceiveChatMessage(int32_t fromClient, Packet& packet) {
  std::string msg = packet.ReadString();
  if (!Server::PlayerOf(fromClient)) return;
  const PlayerManager* record = AvatarRecord(fromClient);
  // The host passes the line on as it came: the sender trimmed and filtered it.
  ServerSend::SendChatMessage(fromClient, record != nullptr ? record->username : std::string(), msg);
}

void ServerHandle::ReceiveArmor(int32_t fromClient, Packet& packet) {
  int32_t armorSlot = packet.ReadInt();
  int32_t itemId = packet.ReadInt();
  auto player = Server::PlayerOf(fromClient);
  // UpdateArmor tests the slot too, but the test is needed here so that a refused change is not
  // sent to the peers either.
  if (!player || armorSlot < 0 || armorSlot >= Player::kArmorSlots || !WornOrNone(itemId)) return;
  player->UpdateArmor(armorSlot, itemId);
  ServerSend::SendArmor(fromClient, armorSlot, itemId);
}

void ServerHandle::PlayerHp(int32_t fromClient, Packet& packet) {
  int32_t hp = packet.ReadInt();
  int32_t maxHp = packet.ReadInt();
  auto player = Server::PlayerOf(fromClient);
  // A share needs a maximum; no sound client reports a negative one.
  if (!player || hp < 0 || maxHp <= 0) return;
  // The client's own figure replaces the one the host estimated in PlayerHit. The maximum is used
  // only for the share: 45 of 150 is sent as 0.3.
  player->currentHp = hp;
  ServerSend::PlayerHp(fromClient, static_cast<float>(hp) / static_cast<float>(maxHp));
}

// Counts a death and names its killer, without marking the player dead. It has to arrive before
// PlayerDied, because a record already marked dead is refused here.
void ServerHandle::PlayerAddDeaths(int32_t fromClient, Packet& packet) {
  int32_t damageFromPlayer = packet.ReadInt();
  auto player = Server::PlayerOf(fromClient);
  if (!player || player->dead) return;
  // The killer may have left since; it only has to be able to be a player.
  if (damageFromPlayer != kSystemSender && !NetworkController::IsPlayerId(damageFromPlayer)) return;
  player->stats[kDeathsStat] += 1;
  ServerSend::PlayerAddDeaths(fromClient, damageFromPlayer);
}

namespace {

constexpr const char* kRevivesStat = "Revives";
constexpr const char* kDeathLine = "<color=orange>{} has died.";
constexpr const char* kReviveLine = "<color=orange>{} has revived {}.";

/// A slot that a killer may have had: a player id, or -1 for no player.
bool KillerOrNone(int32_t damageFromPlayer) {
  return damageFromPlayer == kSystemSender || NetworkController::IsPlayerId(damageFromPlayer);
}

/// A slot's entry in every peer's avatar table; none without one.
PlayerManager* AvatarEntry(int32_t slot) {
  auto found = GameManager::players.find(slot);
  if (found == GameManager::players.end() || !found->second) return nullptr;
  return found->second->Get<PlayerManager>();
}

}  // namespace

// Moves a player from alive to dead once; a repeated report stops at the dead flag. The Deaths
// statistic is not raised here but in PlayerAddDeaths.
void ServerHandle::PlayerDied(int32_t fromClient, Packet& packet) {
  int32_t damageFromPlayer = packet.ReadInt();
  auto player = Server::PlayerOf(fromClient);
  if (!player || player->dead || !KillerOrNone(damageFromPlayer)) return;
  player->Died();
  // The record and the avatar entry each hold a dead flag. Both are set before the first send, so
  // a handler run by it sees the player as dead, and RevivePlayer later tests the avatar's flag.
  if (PlayerManager* avatar = AvatarEntry(fromClient)) avatar->dead = true;
  ServerSend::SendChatMessage(kSystemSender, "", fmt::format(kDeathLine, player->username));
  auto* hub = GameManager::instance.TryGet();
  glm::vec3 gravePosition = hub != nullptr ? hub->GetGravePosition(fromClient) : glm::vec3(0);
  // Packet 7, and outside Versus while the boat is still here the grave's packet 53.
  ServerSend::PlayerDied(fromClient, gravePosition, damageFromPlayer);
  // Comes after the flags are set and the death is announced, so the check runs with this player
  // already counted as dead.
  if (hub != nullptr && GameManager::gameSettings.gameMode != GameSettings::GameMode::Versus) hub->CheckIfGameOver();
}

// Brings a dead player back at a totem or a grave. The first request to arrive wins, and it needs
// a record for both players and an avatar entry for the one revived.
void ServerHandle::RevivePlayer(int32_t fromClient, Packet& packet) {
  int32_t revivePlayerId = packet.ReadInt();
  bool grave = packet.ReadBool();
  int32_t objectId = packet.ReadInt();
  auto reviver = Server::PlayerOf(fromClient);
  auto revived = Server::PlayerOf(revivePlayerId);
  PlayerManager* avatar = AvatarEntry(revivePlayerId);
  if (!reviver || !revived || avatar == nullptr) return;
  // Someone was quicker: the second reviver pays nothing.
  if (!avatar->dead) {
    engine::log::Error("not dead lol");
    return;
  }
  // Both flags are cleared before the respawn and the sends, so a second request for the same
  // player stops at the test above.
  revived->dead = false;
  avatar->dead = false;
  if (auto* hub = GameManager::instance.TryGet()) hub->RespawnPlayer(revivePlayerId, glm::vec3(0));
  if (fromClient == LocalClient::myId && !grave) {
    // The host bought this revive at the totem: it pays here, a client pays on packet 52.
    if (auto* totem = RespawnTotemUI::Instance.TryGet()) {
      if (auto* bag = InventoryUI::Instance.TryGet()) bag->UseMoney(totem->GetRevivePrice());
      totem->Refresh();
    }
  }
  // The object only plays its own part in the revive; if it is no longer registered, that step is
  // skipped and the player is revived all the same.
  auto [object, interactable] = RegisteredInteractable(objectId);
  if (interactable != nullptr) interactable->AllExecute();
  ServerSend::SendChatMessage(kSystemSender, "", fmt::format(kReviveLine, reviver->username, revived->username));
  ServerSend::RevivePlayer(fromClient, revivePlayerId, grave, objectId);
  if (fromClient == LocalClient::myId) {
    if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->ReviveTeammate();
  }
  reviver->stats[kRevivesStat] += 1;
}

// Takes in a client's saved-game answer in three stages: read everything, check every bag cell,
// then store it all at once. The record therefore holds either the previous answer or the new one,
// never a mixture.
void ServerHandle::PlayerSaveGame(int32_t fromClient, Packet& packet) {
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  // The whole answer is read before any of it is kept, so a short one leaves the record as it was.
  float hp = packet.ReadFloat();
  int32_t draculaStacks = packet.ReadInt();
  float shield = packet.ReadFloat();
  float hunger = packet.ReadFloat();
  float stamina = packet.ReadFloat();
  int32_t adTimes = packet.ReadInt();
  // One count per powerup the registry knows, as the answer's writer sends them: a record seated in the lobby,
  // before the match made its registry, holds no counts yet.
  std::vector<int32_t> powerups(PlayerDataPacket::PowerupCount());
  for (auto& count : powerups) count = packet.ReadInt();
  int32_t n = packet.ReadInt();
  // Checks the cell count against the bytes that are really there before memory is reserved. Three
  // cells need 36 bytes. The product is formed in 64 bits, because 400,000,000 cells would give
  // 4,800,000,000, more than an int32_t holds.
  if (n < 0 || static_cast<int64_t>(n) * kSavedCellBytes > packet.UnreadLength()) {
    throw PacketReadError("Saved state with " + std::to_string(n) + " cells");
  }
  std::vector<ItemData> bag;
  bag.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    ItemData cell;
    cell.cellId = packet.ReadInt();
    cell.id = packet.ReadInt();
    cell.num = packet.ReadInt();
    bag.push_back(cell);
  }
  for (const ItemData& cell : bag) {
    // One bad cell rejects the entire answer, not just that cell. Before the item registry exists,
    // only the cell number and the amount can be checked.
    if (cell.cellId < 0 || cell.num <= 0 || (ItemManager::Instance && KnownItem(cell.id) == nullptr)) {
      engine::log::Warn("saved state of player {} with cell {} item {} x{} ignored", fromClient, cell.cellId, cell.id,
                        cell.num);
      return;
    }
  }
  player->hp = hp;
  player->draculaStacks = draculaStacks;
  player->shield = shield;
  player->hunger = hunger;
  player->stamina = stamina;
  player->adTimes = adTimes;
  player->powerups = std::move(powerups);
  player->bagList = std::move(bag);
  // Each stored answer gives the host a chance to write the shared save; CanSaveGame decides
  // whether now is the time.
  if (auto* runs = PlayerDataManager::ins.TryGet(); runs != nullptr && runs->CanSaveGame()) {
    runs->SaveNetWork(PlayerDataManager::OnlineSlot(ServerGameConfig::ins().mPlayerNum));
  }
}

void ServerHandle::PlayerPetSwitch(int32_t fromClient, Packet& packet) {
  int32_t petId = packet.ReadInt();
  // Accepts 0 to 5. The choice is only passed on; the host's record does not keep it.
  if (!Server::PlayerOf(fromClient) || petId < 0 || petId > kLastPetId) return;
  ServerSend::PlayerPetSwitch(fromClient, petId);
}

}  // namespace borl
