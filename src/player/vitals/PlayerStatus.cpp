/*
 * Keeps the local player's hp, shield, stamina, hunger and worn armour, and carries the player
 * through death and revival. Each frame OnUpdate drains or refills the stats, with the stamina
 * step first because the hunger step reads the running flag it sets. Damage from outside enters
 * through DealDamage or Damage, which turn it away while the player is invincible or has nothing
 * left, and both go on to HandleDamage. A blow that empties hp leads to the revive screen if there
 * is one, and from there to Respawn or PlayerDied; without that screen PlayerDied follows at once.
 * Delayed calls end the timed states: invincibility, one-shot protection, adrenaline and the wait
 * before the shield regrows.
 */
#include "player/vitals/PlayerStatus.h"
#include "core/achievements/AchievementManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdMgrHelper.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobType.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemNames.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "player/PlayerManager.h"
#include "player/PreviewPlayer.h"
#include "player/camera/MoveCamera.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/InputCancasRoot.h"
#include "player/panel/OtherInput.h"
#include "player/remote/PlayerRagdoll.h"
#include "presentation/effects/CameraShaker.h"
#include "ui/hub/UIManager.h"
#include "ui/hud/DamageVignette.h"
#include "ui/revive/UIMenuRevive.h"
#include "ui/toast/ToastType.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

// Sprinting drains stamina only above this speed, so holding sprint while standing still costs
// nothing.
constexpr float kRunSpeed = 5;
constexpr float kSlowStep = 1;
// Flag in the key-value store that marks the hunger tip as shown; once it is set, later falls to
// zero hunger stay silent.
constexpr const char* kHungerTipsKey = "hungerTips";
constexpr const char* kHungerTip = "您的饱食度已降为0，将无法进行奔跑和跳跃。快去填饱肚子吧！";
constexpr float kAdrenalineBelow = 0.3f;
constexpr float kAdrenalineSeconds = 5;
// Counted from the end of a boost, not its start: with 5 seconds of boost and 10 of rest, two
// boosts begin at least 15 seconds apart.
constexpr float kAdrenalineRest = 10;
constexpr float kRespawnInvincible = 3;
// The armour sets that do something when worn whole, by the material their pieces are made of first.
constexpr const char* kSpeedSetMaterial = item_names::kWolfskin;
constexpr float kSpeedSetBonus = 1.5f;
constexpr const char* kReachSetMaterial = item_names::kBouldriteBar;
constexpr float kReachSetBonus = 1.6f;
// A body this far down has fallen through the world; it is put back this high above the ground that a ray
// straight down from high over the island's centre finds.
constexpr float kOutOfMapBelow = -200;
constexpr glm::vec3 kRescueRayFrom(0, 500, 0);
constexpr float kRescueRayLength = 1000;
constexpr float kRescueHeight = 2;
// A hit above this share of the total hp and shield is capped by one-shot protection.
constexpr float kOneShotShare = 0.9f;

// May be null, so each caller brings its own neutral value: 1 where the result scales a drain, 0
// where it adds hp or shield or scales healing.
const PowerupInventory* Powerups() {
  return PowerupInventory::Instance.TryGet();
}

// Stamina costs are divided by this, so a multiplier of 2 halves both the running drain and the
// price of a jump.
float StaminaDivisor() {
  return Powerups() ? Powerups()->GetStaminaMultiplier() : 1.0f;
}

// Null until the player table holds a filled entry for the local id; MarkRecordDead then does
// nothing.
PlayerManager* LocalRecord() {
  auto found = GameManager::players.find(LocalClient::myId);
  if (found == GameManager::players.end() || !found->second) return nullptr;
  return found->second->Get<PlayerManager>();
}

void MarkRecordDead(bool dead) {
  if (auto* record = LocalRecord()) record->dead = dead;
}

}  // namespace

// --- life ---

void PlayerStatus::OnCreate() {
  Instance = this;
  if (!player) player = GetObject().Get<PlayerMovement>();
  stamina = maxStamina = 100;
  hunger = maxHunger = 100;
  // The hp and shield set on the component serve as the first maxima, cut to whole numbers;
  // UpdateStats later replaces both with computed ones.
  maxHp = static_cast<int>(hp);
  maxShield = static_cast<int>(shield);
  armor.fill(-1);
  Every(kSlowStep, &PlayerStatus::SlowUpdate);
}

void PlayerStatus::OnDestroy(engine::DestroyReason) {
  // Lets go of the shared reference only if it still points here, so destroying an old component
  // cannot clear a newer one's registration.
  if (Instance.TryGet() == this) Instance.Reset();
}

// --- each frame: stamina, shield, healing, hunger ---

void PlayerStatus::OnUpdate() {
  Stamina();
  Shield();
  Healing();
  Hunger();
}

void PlayerStatus::Stamina() {
  float dt = engine::Time::DeltaTime();
  running = player && glm::length(player->GetVelocity()) > kRunSpeed && player->sprinting;
  underwater = player && player->IsUnderWater();
  // Water drains stamina even when the player is not moving. Refilling needs firm ground and some
  // hunger left, and stops at kStaminaRegenCap, so a jump or an empty stomach pauses it.
  if (underwater || running) {
    // Not clamped: the last drain may leave it a little below 0, which is what "out of breath" tests.
    if (stamina > 0) stamina -= staminaDrainRate * dt / StaminaDivisor();
  } else if (stamina < kStaminaRegenCap && player && player->grounded && hunger > 0) {
    stamina += staminaRegenRate * dt;
  }
}

void PlayerStatus::Shield() {
  // The sum test keeps a dead player's shield from growing back, which would otherwise lift the
  // total above zero and let damage in again.
  if (readyToRegenShield && shield < static_cast<float>(maxShield) && hp + shield > 0) {
    shield = std::min(shield + shieldRegenRate * engine::Time::DeltaTime(), static_cast<float>(maxShield));
  }
}

void PlayerStatus::Healing() {
  if (hp > 0 && hp < static_cast<float>(maxHp) && hunger > 0) {
    // Without a powerup inventory the factor is 0, so hp does not heal by itself.
    float factor = Powerups() ? Powerups()->GetHealingMultiplier() : 0.0f;
    hp += healingRate * engine::Time::DeltaTime() * factor;
  }
}

void PlayerStatus::Hunger() {
  if (!(hunger > 0 && hp > 0)) return;
  float m = Powerups() ? Powerups()->GetHungerMultiplier() : 1.0f;
  // Running also makes the player hungry faster: the same multiplier comes on top of whatever the
  // powerups give.
  if (running) m *= staminaDrainMultiplier;
  hunger -= m * hungerDrainRate * engine::Time::DeltaTime();
  if (hunger >= 0) return;
  hunger = 0;
  auto& store = engine::Runtime::Current().Service<engine::KeyValueStore>();
  if (store.GetInt(kHungerTipsKey) != 0) return;
  store.SetInt(kHungerTipsKey, 1);
  if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips3, kHungerTip, -1);
}

// --- once a second: the sea's sound and drowning ---

void PlayerStatus::SlowUpdate() {
  // Compares the camera's height with the water's, not the body's, so the sound follows what the
  // player sees. It acts only on a change; calling Play each second would start the sound over.
  if (underwaterAudio && World::Instance && World::Instance->water && player && player->playerCam) {
    bool below = player->playerCam->transform().Position().y < World::Instance->water->transform().Position().y;
    if (below && !underwaterAudio->Enabled()) {
      underwaterAudio->SetEnabled(true);
      underwaterAudio->Play();
    } else if (!below && underwaterAudio->Enabled()) {
      underwaterAudio->SetEnabled(false);
    }
  }
  // Drowning needs both water and spent stamina, so stamina works as the player's breath.
  // HandleDamage is called directly, which is why the invincibility test stands here; the
  // particles appear even when that test blocks the damage.
  if (stamina <= 0 && underwater && hp > 0) {
    if (!invincible && hp + shield > 0) {
      HandleDamage(static_cast<int>(kDrownDamage), DamageType::Drown, false, -1);
    }
    if (drownParticles) {
      glm::vec3 facing = player && player->playerCam ? player->playerCam->transform().Forward() : glm::vec3(0, 0, 1);
      engine::Object::Instantiate(drownParticles, transform().Position(), engine::LookRotation(facing));
    }
  }
}

// --- stats ---

void PlayerStatus::Jump() {
  stamina -= jumpDrain / StaminaDivisor();
}

// Each stat is capped at its own maximum, so with 90 of 100 hp a food that heals 25 gives 10.
void PlayerStatus::Eat(const InventoryItem& item) {
  hp = std::min(hp + item.heal, static_cast<float>(maxHp));
  stamina = std::min(stamina + item.stamina, maxStamina);
  hunger = std::min(hunger + item.hunger, maxHunger);
  if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->EatFood(item.name);
}

void PlayerStatus::Heal(int healAmount) {
  hp = std::min(hp + static_cast<float>(healAmount), static_cast<float>(maxHp));
}

// Rebuilds both maxima from scratch, so repeated calls add nothing twice: 20 extra hp and 15
// stacks give 100 + 20 + 15 = 135. The current hp and shield are left as they are.
void PlayerStatus::UpdateStats() {
  int extraHp = Powerups() ? Powerups()->GetHpMultiplier() : 0;
  maxHp = 100 + extraHp + draculaStacks;
  maxShield = Powerups() ? Powerups()->GetShield() : 0;
}

void PlayerStatus::Dracula() {
  int a = Powerups() ? Powerups()->GetHpIncreasePerKill() : 0;
  draculaStacks += a;
  int cap = Powerups() ? Powerups()->GetMaxDraculaStacks() : 0;
  // With 38 stacks, a gain of 5 and a cap of 40, the stacks end at 40. UpdateStats must come after
  // this, since it adds the stacks to maxHp.
  if (draculaStacks >= cap) draculaStacks = cap;
  UpdateStats();
  hp += static_cast<float>(a);
}

void PlayerStatus::AddKill(WeaponHitType killType, Mob& mob) {
  Dracula();
  if (auto* achievements = AchievementManager::Instance.TryGet()) {
    achievements->AddKill(static_cast<int>(killType), mob.countedKill, mob.IsBuff(),
                          mob.mobType != nullptr ? std::string_view(mob.mobType->name) : std::string_view());
  }
}

// The slot is not checked here, so callers must pass 0 to 3. Null stands for an empty slot and
// also for a missing item manager.
const InventoryItem* PlayerStatus::ArmorPiece(int slot) const {
  int32_t id = armor[static_cast<size_t>(slot)];
  if (id < 0 || !ItemManager::Instance) return nullptr;
  return ItemManager::Instance->GetItem(id);
}

void PlayerStatus::UpdateArmor(int armorSlot, int itemId) {
  // Both checks run before anything is written, so a call that throws leaves the armour, the total
  // and the host's knowledge unchanged.
  if (armorSlot < 0 || armorSlot >= kArmorSlots) throw std::out_of_range("no armour slot " + std::to_string(armorSlot));
  if (itemId >= 0 && (!ItemManager::Instance || ItemManager::Instance->GetItem(itemId) == nullptr)) {
    throw std::out_of_range("no item " + std::to_string(itemId) + " to wear");
  }
  armor[static_cast<size_t>(armorSlot)] = itemId < 0 ? -1 : itemId;
  // Summed anew over all slots instead of adjusted by the difference, so replacing a piece needs
  // no knowledge of the one before it.
  armorTotal = 0;
  for (int slot = 0; slot < kArmorSlots; ++slot) {
    if (const InventoryItem* piece = ArmorPiece(slot)) armorTotal += static_cast<float>(piece->armor);
  }
  // The host counts the armour against hits, and the others see it worn.
  ClientSend::SendArmor(armorSlot, armor[static_cast<size_t>(armorSlot)]);
  CheckArmorSetBonus();
  // The piece shows on the third-person body; the bag's preview figure wears it whenever there is one.
  if (auto* body = PlayerMovement::Instance.TryGet()) body->SetArmor(armorSlot, armor[static_cast<size_t>(armorSlot)]);
  if (auto* preview = PreviewPlayer::Instance.TryGet())
    preview->SetArmor(armorSlot, armor[static_cast<size_t>(armorSlot)]);
}

void PlayerStatus::CheckArmorSetBonus() {
  // Reset first, because the loop returns early for any incomplete or mixed set and must then
  // leave no bonus from the previous one.
  currentSpeedArmorMultiplier = 1;
  currentChunkArmorMultiplier = 1;
  // A full set: every slot worn, and every piece made first of the same material. A piece that is made of
  // nothing belongs to no set.
  const InventoryItem* material = nullptr;
  for (int slot = 0; slot < kArmorSlots; ++slot) {
    const InventoryItem* piece = ArmorPiece(slot);
    if (piece == nullptr || !piece->requirements || piece->requirements->empty()) return;
    const InventoryItem* first = piece->requirements->front().item;
    if (first == nullptr) return;
    if (material == nullptr) material = first;
    // Three pieces of one material and a fourth of another end here with both multipliers at 1.
    // Past the loop, material is set and shared by all four slots.
    if (first->id != material->id) return;
  }
  if (material->name == kSpeedSetMaterial) currentSpeedArmorMultiplier = kSpeedSetBonus;
  if (material->name == kReachSetMaterial) currentChunkArmorMultiplier = kReachSetBonus;
}

// The hp's share of the combined hp and shield bar, not of maxHp: 50 hp with maxima of 100 and 100
// gives 0.25. GetShieldRatio uses the same total, so the two shares can be drawn end to end.
float PlayerStatus::GetHpRatio() const {
  if (maxHp == 0) return 0;
  return hp / static_cast<float>(maxHp) * static_cast<float>(maxHp) / static_cast<float>(maxHp + maxShield);
}

float PlayerStatus::GetShieldRatio() const {
  if (maxShield == 0) return 0;
  return shield / static_cast<float>(maxShield) * static_cast<float>(maxShield) / static_cast<float>(maxShield + maxHp);
}

void PlayerStatus::StartInvincible(float time) {
  invincible = true;
  // Drops the pending end of an earlier period. Otherwise a second 3-second start, made 2 seconds
  // into the first, would end after 1 second instead of 3.
  CancelInvoke(&PlayerStatus::StopInvincible);
  Invoke(&PlayerStatus::StopInvincible, time);
}

void PlayerStatus::StopInvincible() {
  invincible = false;
}

void PlayerStatus::EnterOcean() {
  if (windParticles) windParticles->SetActive(true);
  if (leafParticles) {
    // The leaves already falling finish their fall.
    if (auto* leaves = leafParticles->Get<engine::ParticleSystem>()) leaves->Stop();
  }
}

void PlayerStatus::LeaveGameDropItem(glm::vec3 position) {
  auto* bag = InventoryUI::Instance.TryGet();
  if (bag == nullptr) return;
  // What a leaving player carries stays on the island where the player stood.
  for (auto& cell : bag->allCells) {
    if (!cell || !cell->currentItem) continue;
    // The id and amount are read from the cell, so the message has to go out before RemoveItem
    // empties it.
    ClientSend::DropItemAtPosition(cell->currentItem->id, cell->currentItem->amount, position);
    cell->RemoveItem();
  }
}

void PlayerStatus::DropEverything() {
  auto* bag = InventoryUI::Instance.TryGet();
  if (bag == nullptr) return;
  // Every saved cell, the worn armour and the arrows included, falls where the player died.
  for (auto& cell : bag->allCells) {
    if (!cell || !cell->currentItem) continue;
    bag->DropItemIntoWorld(*cell->currentItem);
    cell->RemoveItem();
  }
  if (Hotbar::Instance) Hotbar::Instance->UpdateHotbar(-1);
}

void PlayerStatus::OutOfMap() {
  if (dead || !player) return;
  if (player->transform().Position().y >= kOutOfMapBelow) return;
  // Asks for a total of 1, so the fall costs nearly everything; with 80 hp and 20 shield that is a
  // blow of 99, which one-shot protection may still reduce.
  Damage(1, DamageType::Mob, false);
  uint32_t ground = GameManager::instance ? GameManager::instance->whatIsGround : ~0u;
  auto hit = engine::PhysicsWorld::Get().Raycast(kRescueRayFrom, glm::vec3(0, -1, 0), kRescueRayLength, ground);
  if (!hit) return;
  engine::log::Info("OutOfMap.......................");
  player->transform().SetPosition(hit->point + glm::vec3(0, kRescueHeight, 0));
  // Clears the speed gathered in the fall, which would otherwise carry on from the new position.
  if (auto* body = player->GetRb()) body->SetVelocity(glm::vec3(0));
}

// --- damage ---

void PlayerStatus::DealDamage(int damage, DamageType damageType, bool ignoreProtection, int damageFromPlayer) {
  // A dead player has a total of 0, so further hits cannot start a second death while the revive
  // screen is open.
  if (invincible || hp + shield <= 0) return;
  HandleDamage(damage, damageType, ignoreProtection, damageFromPlayer);
}

// Takes the total that should remain, not the amount to remove. With 80 hp, 20 shield and newHp 60
// the blow is 40: the shield absorbs 20 and hp drops to 60.
void PlayerStatus::Damage(int newHp, DamageType damageType, bool ignoreProtection) {
  if (invincible || hp + shield <= 0) return;
  HandleDamage(static_cast<int>(hp + shield) - newHp, damageType, ignoreProtection, -1);
}

int PlayerStatus::OneShotProtection(int damageDone) {
  if (GameManager::gameSettings.difficulty == GameSettings::Difficulty::Gamer || !protectionActive) return damageDone;
  float total = static_cast<float>(maxHp + maxShield);
  if (static_cast<float>(damageDone) / total > kOneShotShare) damageDone = static_cast<int>(oneShotThreshold * total);
  // Any hit that gets this far uses up the protection, even a small one that was not capped, and
  // the cooldown must pass before the next hit can be. With a total of 100, a hit of 95 is capped
  // while one of 90 passes whole, as the share must exceed 0.9.
  protectionActive = false;
  Invoke(&PlayerStatus::ActivateProtection, oneShotProtectionCooldown);
  return damageDone;
}

void PlayerStatus::HandleDamage(int damageTaken, DamageType damageType, bool ignoreProtection, int damageFromPlayer) {
  if (!ignoreProtection) damageTaken = OneShotProtection(damageTaken);
  // The shield takes the hit first, and hp only the rest: a shield of 10.7 against 30 absorbs 10,
  // and hp loses 20.
  if (shield >= static_cast<float>(damageTaken)) {
    shield -= static_cast<float>(damageTaken);
  } else {
    // The shield's fraction is lost, not carried over.
    damageTaken -= static_cast<int>(shield);
    shield = 0;
    hp -= static_cast<float>(damageTaken);
  }
  if (hp <= 0) {
    hp = 0;
    // The death is counted before the revive choice, so a player who then revives keeps it on the
    // count. ClientSend::PlayerDied goes out only once the death is final.
    if (auto* saves = PlayerDataManager::ins.TryGet()) {
      saves->AddDeaths(PlayerDataManager::AutosaveSlot(static_cast<int>(GameManager::gameSettings.gameMode)));
    }
    ClientSend::PlayerAddDeaths(damageFromPlayer);
    if (!CheckPlayerRevive()) PlayerDied(damageType, damageFromPlayer);
  }
  if (maxHp > 0 && hp / static_cast<float>(maxHp) < kAdrenalineBelow && !adrenalineBoost && readyToAdrenalineBoost) {
    readyToAdrenalineBoost = false;
    adrenalineBoost = true;
    Invoke(&PlayerStatus::StopAdrenaline, kAdrenalineSeconds);
  }
  readyToRegenShield = false;
  // Every hit restarts the wait, so the shield regrows only after regenShieldDelay seconds without
  // damage. A death handled above has already set dead, and then no new wait begins.
  CancelInvoke(&PlayerStatus::RegenShield);
  if (!dead) Invoke(&PlayerStatus::RegenShield, regenShieldDelay);
  if (CameraShaker::Instance) {
    CameraShaker::Instance->DamageShake(static_cast<float>(damageTaken) /
                                        static_cast<float>(std::max(1, maxHp + maxShield)));
  }
  if (DamageVignette::Instance) DamageVignette::Instance->VignetteHit();
}

void PlayerStatus::SetBodyActive(bool active) {
  if (player) player->GetObject().SetActive(active);
}

// Puts the player into the dead state but keeps the inventory, armour and ragdoll out of it, so a
// revival can hand everything back. True means the screen now decides; false tells HandleDamage to
// finish the death itself.
bool PlayerStatus::CheckPlayerRevive() {
  hp = 0;
  shield = 0;
  SetBodyActive(false);
  dead = true;
  MarkRecordDead(true);
  auto hub = UIManager::Instance();
  auto* revive = hub ? hub->GetMenu<UIMenuRevive>(UIMenuBase::MenuType::Revive) : nullptr;
  // Without a revive screen the death goes on at once, and the match must not stay stopped behind it.
  if (revive == nullptr) return false;
  if (OtherInput::Instance) OtherInput::Instance->Pause(false);
  AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADOpenRevive);
  // The callbacks run later, when this component may be gone, so they hold a Ref and test it
  // instead of capturing this. The game is unpaused either way.
  engine::Ref<PlayerStatus> self(this);
  revive->SetCallBack(
      [self] {
        if (OtherInput::Instance) OtherInput::Instance->Unpause();
        if (self) self->Respawn(true);
      },
      // The blow that killed is not kept: a player who gives up died to nobody.
      [self] {
        if (OtherInput::Instance) OtherInput::Instance->Unpause();
        if (self) self->PlayerDied(DamageType::Mob, -1);
      });
  hub->AddOverlayMenu(revive);
  return true;
}

// Reached directly from HandleDamage or later from the revive screen, so it sets the dead state
// itself and does not rely on CheckPlayerRevive having done so.
void PlayerStatus::PlayerDied(DamageType damageType, int damageFromPlayer) {
  hp = 0;
  shield = 0;
  SetBodyActive(false);
  dead = true;
  MarkRecordDead(true);
  DropEverything();
  ClientSend::PlayerDied(damageFromPlayer);
  engine::log::Debug("local player died ({}, attacker {})", static_cast<int>(damageType), damageFromPlayer);
  ThrowRagdoll();
  MarkRecordDead(true);
  if (OtherInput::Instance && OtherInput::Instance->inventoryOpen) {
    OtherInput::Instance->ToggleInventory(OtherInput::CraftingState::Inventory);
  }
  // Has to follow ThrowRagdoll, which reads these slots to dress the body. Each call also tells
  // the host that the slot is empty, and after the last one the armour total is 0 and no set bonus
  // remains.
  for (int slot = 0; slot < kArmorSlots; ++slot) UpdateArmor(slot, -1);
  if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->AddDeath(static_cast<int>(damageType));
}

void PlayerStatus::ThrowRagdoll() {
  // The player's own position is preferred, with this component's as a fallback. If no ragdoll
  // prefab is set, follow stays null and the camera gets the call without a target.
  glm::vec3 at = player ? player->transform().Position() : transform().Position();
  engine::Object* follow = nullptr;
  if (playerRagdoll) {
    glm::quat facing = player && player->orientation ? player->orientation->transform().Rotation() : glm::quat();
    auto& body = engine::Object::Instantiate(playerRagdoll, at, facing);
    // Dressed while the armour slots still hold their pieces; its limbs fly forwards, away from its back.
    if (auto* ragdoll = body.Get<PlayerRagdoll>()) {
      ragdoll->SetRagdoll(LocalClient::myId, -body.transform().Forward());
      follow = ragdoll->CameraTarget();
    } else {
      follow = &body;
    }
  }
  if (!MoveCamera::Instance) return;
  if (follow != nullptr) {
    MoveCamera::Instance->PlayerDied(*follow);
  } else {
    MoveCamera::Instance->PlayerDied();
  }
}

// Fills every stat to its current maximum before the body is switched back on, then grants 3
// seconds of invincibility so that whatever killed the player cannot strike again at once.
void PlayerStatus::Respawn(bool adRevive) {
  dead = false;
  stamina = maxStamina;
  hunger = maxHunger;
  hp = static_cast<float>(maxHp);
  shield = static_cast<float>(maxShield);
  MarkRecordDead(false);
  SetBodyActive(true);
  if (MoveCamera::Instance) {
    MoveCamera::Instance->PlayerRespawn(player ? player->transform().Position() : transform().Position());
  }
  StartInvincible(kRespawnInvincible);
  if (adRevive && GameManager::gameSettings.gameMode == GameSettings::GameMode::Creative) {
    if (auto* root = InputCancasRoot::Instance()) root->ReviveAutoUseTool();
  }
}

void PlayerStatus::ActivateProtection() {
  protectionActive = true;
}

// Ends the boost but does not allow a new one yet; only ReadyAdrenaline does, after the rest.
void PlayerStatus::StopAdrenaline() {
  adrenalineBoost = false;
  Invoke(&PlayerStatus::ReadyAdrenaline, kAdrenalineRest);
}

void PlayerStatus::ReadyAdrenaline() {
  readyToAdrenalineBoost = true;
}

// Only opens the gate: the refilling itself happens frame by frame in Shield, until the next hit
// closes it again.
void PlayerStatus::RegenShield() {
  readyToRegenShield = true;
}

}  // namespace borl
