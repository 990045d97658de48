/*
 * Keeps the local player's powerup counts and derives stat bonuses from them whenever a getter is
 * called. OnStart takes the name-to-id numbering and zeroes the counts, so a save has to be read
 * after it. Both AddPowerup overloads go through Count, which changes the number and refreshes the
 * displays, while the getters go through GetAmount and mostly CumulativeDistribution. Some getters
 * also mix in the selected pet, the adrenaline state or a random roll, so two calls with equal
 * counts may differ.
 */
#include "items/powerups/PowerupInventory.h"

#include <cmath>
#include <stdexcept>

#include "core/achievements/AchievementManager.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerData.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupUI.h"
#include "items/registry/ItemManager.h"
#include "items/unlocks/UiEvents.h"
#include "net/client/LocalClient.h"
#include "net/server/Player.h"
#include "net/server/Server.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/effects/RandomSfx.h"
#include "ui/chat/ChatBox.h"

namespace borl {
namespace {

// The curve's base is written this way, not as the exact e: the factors of every peer and save agree on it.
constexpr float kBase = 2.71828f;
// Gathering is faster in a versus match, whose days are short.
constexpr float kResourceVersusBonus = 1.75f;
// Measured from the latest StartJuice, which restarts the wait.
constexpr float kJuiceSeconds = 2;

// The chosen pet and its level: the pets' own bonuses on top of the powerups.
enum class Pet { Wyvern = 2, Dave = 3, Guardian = 4, Wolf = 5 };
constexpr const char* kSelectedPetKey = "SelectedPet";

int Store(const char* key) {
  return engine::Runtime::Current().Service<engine::KeyValueStore>().GetInt(key);
}

bool PetIs(Pet pet) {
  return Store(kSelectedPetKey) == static_cast<int>(pet);
}

float PetLevel(const char* key) {
  return static_cast<float>(Store(key));
}

// The boost applies only while PlayerStatus has its adrenaline flag set; otherwise this is a
// neutral 1, however many are owned.
float Adrenaline(const PowerupInventory& inventory) {
  bool on = PlayerStatus::Instance && PlayerStatus::Instance->adrenalineBoost;
  return on ? inventory.GetAdrenalineBoost() : 1.0f;
}

// One draw in [0, 1): below `chance` is a hit.
const Powerup* PowerupOf(int powerupId) {
  if (powerupId < 0) return nullptr;
  // The running registry is asked first; without one, or when it lacks the id, the table read from
  // disk answers.
  if (ItemManager::Instance) {
    auto found = ItemManager::Instance->allPowerups.find(powerupId);
    if (found != ItemManager::Instance->allPowerups.end()) return found->second;
  }
  return PowerupTable::Get().ById(powerupId);
}

// A chance of 0 never hits, because the draw is not below 0, and a chance of 1 or more always
// does. Getters can therefore pass the curve's 0 for an unowned powerup without a special case.
bool Chance(float chance) {
  return engine::Random::Global().Value() < chance;
}

}  // namespace

void PowerupInventory::OnCreate() {
  Instance = this;
}

void PowerupInventory::OnStart() {
  // The registry has numbered the powerups by now: one count for each.
  if (ItemManager::Instance && !ItemManager::Instance->stringToPowerupId.empty()) {
    // The map is static and outlives this component, so old names are cleared before the new
    // numbering goes in. Without a filled registry the previous numbering stays.
    powerupIds.clear();
    for (const auto& [name, id] : ItemManager::Instance->stringToPowerupId) powerupIds[name] = id;
  }
  // Counts are indexed by id, so this sizing relies on ids running from 0 without gaps. It also
  // wipes earlier counts.
  powerups.assign(powerupIds.size(), 0);
}

void PowerupInventory::OnDestroy(engine::DestroyReason) {
  // Only its own registration is withdrawn: if a newer inventory has already taken the slot, it
  // must stay there.
  if (Instance.TryGet() == this) Instance.Reset();
}

float PowerupInventory::CumulativeDistribution(int amount, float scaleSpeed, float maxValue) {
  // Each further copy adds less than the one before. With scaleSpeed 0.08 and maxValue 1.75, one
  // copy gives about 0.13 and five give about 0.58, not 0.67.
  return (1.0f - std::pow(kBase, -static_cast<float>(amount) * scaleSpeed)) * maxValue;
}

int PowerupInventory::GetAmount(const std::string& name, const Counts* counts) const {
  const Counts& owned = counts ? *counts : powerups;
  // Before any powerup is numbered (a bare scene) nothing is owned; once they are, every name the factors ask
  // for must be one of them.
  if (powerupIds.empty()) return 0;
  auto found = powerupIds.find(name);
  if (found == powerupIds.end()) throw std::logic_error("no powerup named \"" + name + "\"");
  int id = found->second;
  // A counts list may be shorter than the numbering, as the host's per-player lists grow only as
  // far as the highest id added; a missing entry means none owned.
  if (id < 0 || static_cast<size_t>(id) >= owned.size()) return 0;
  return owned[static_cast<size_t>(id)];
}

const Powerup& PowerupInventory::Count(int powerupId, int num) {
  const Powerup* powerup = PowerupOf(powerupId);
  // PowerupOf returns null for a negative id, so the cast to size_t is reached only with an id of
  // 0 or more.
  if (powerup == nullptr || static_cast<size_t>(powerupId) >= powerupIds.size()) {
    throw std::out_of_range("no powerup id " + std::to_string(powerupId));
  }
  if (static_cast<size_t>(powerupId) >= powerups.size()) powerups.resize(powerupIds.size(), 0);
  // The count changes before UpdateStats, so that vitals derived from it see the new number.
  powerups[static_cast<size_t>(powerupId)] += num;
  if (UiEvents::Instance) UiEvents::Instance->AddPowerup(*powerup);
  if (PlayerStatus::Instance) PlayerStatus::Instance->UpdateStats();
  if (PowerupUI::Instance) PowerupUI::Instance->AddPowerup(powerupId, num);
  return *powerup;
}

void PowerupInventory::AddPowerup(const std::string& name, int powerupId, int objectId) {
  // Count comes first because it throws on an unknown id, before anything is announced, and
  // because it makes sure that the index used for the achievement below exists.
  const Powerup& powerup = Count(powerupId, 1);
  engine::log::Info("{}", PickupLine(powerup));
  if (auto* chat = ChatBox::Instance.TryGet()) chat->SendMessage(PickupLine(powerup));
  // The world object is needed only for its position. If it is not found, the burst is skipped but
  // the powerup still counts.
  engine::Object* pickup = ItemManager::Instance ? ItemManager::Instance->FindPickup(objectId) : nullptr;
  if (powerupFx && pickup != nullptr) {
    engine::Object& burst = engine::Object::Instantiate(powerupFx, pickup->transform().Position());
    engine::Vec4 colour = powerup.GetOutlineColor();
    for (auto* particles : burst.GetAllInChildren<engine::ParticleSystem>()) {
      particles->startColor = colour;
      particles->startColorB = colour;
    }
    // The burst rings its own chime; an orange powerup rings the better one instead.
    if (auto* sound = burst.GetInChildren<RandomSfx>()) {
      // The clip list is replaced before Randomize is called, so that the chime comes from the new
      // list.
      if (powerup.tier == Powerup::PowerTier::Orange && goodPowerupSfx) sound->sounds = {goodPowerupSfx};
      sound->Randomize();
    }
  }
  if (auto* achievements = AchievementManager::Instance.TryGet())
    achievements->PickupPowerup(name, powerups[static_cast<size_t>(powerupId)]);
}

void PowerupInventory::AddPowerup(int powerupId, int num) {
  Count(powerupId, num);
  // The host keeps every player's counts for the hits it resolves on them; its own rewards count there too.
  if (LocalClient::serverOwner) {
    if (auto player = Server::PlayerOf(LocalClient::myId)) {
      auto index = static_cast<size_t>(powerupId);
      // The list grows just far enough for this id, with zeros in between: id 7 on an empty list
      // makes eight entries.
      if (player->powerups.size() <= index) player->powerups.resize(index + 1, 0);
      player->powerups[index] += num;
    }
  }
}

std::string PowerupInventory::PickupLine(const Powerup& powerup) {
  return "Picked up <color=" + std::string(powerup.GetColorName()) + ">(" + powerup.name + ")<color=white>";
}

void PowerupInventory::SavePowerUp(PlayerData& playerData) const {
  std::vector<int32_t> saved(powerupIds.size(), 0);
  // Ids beyond the current counts are saved as 0.
  for (size_t i = 0; i < saved.size() && i < powerups.size(); ++i) saved[i] = powerups[i];
  playerData.powerups = std::move(saved);
}

void PowerupInventory::ReadPowerUp(const PlayerData& playerData) {
  // A save without powerup data leaves the present counts alone.
  if (!playerData.powerups) return;
  if (powerups.size() < powerupIds.size()) powerups.resize(powerupIds.size(), 0);
  // A save of another version may know more powerups: only those both know are restored.
  const auto& saved = *playerData.powerups;
  for (size_t i = 0; i < saved.size() && i < powerups.size(); ++i) {
    // The saved number replaces the count, while the list is told to add it, so this expects a
    // list that does not show these powerups yet. With 30 saved and 28 known, ids 0 to 27 are
    // restored.
    powerups[i] = saved[i];
    if (saved[i] > 0 && PowerupUI::Instance) PowerupUI::Instance->AddPowerup(static_cast<int>(i), saved[i]);
  }
  // Once after the loop, so the vitals are worked out from the complete set.
  if (PlayerStatus::Instance) PlayerStatus::Instance->UpdateStats();
}

float PowerupInventory::GetSpeedMultiplier(const Counts* counts) const {
  // The store holds a single selected pet, so at most one of these tests passes and the later
  // assignment cannot overwrite the earlier one.
  float pet = 0;
  if (PetIs(Pet::Guardian)) pet = PetLevel("GuardianLv") * 0.01f;
  if (PetIs(Pet::Wolf)) pet = PetLevel("WolfLv") * 0.02f;
  float armour = PlayerStatus::Instance ? PlayerStatus::Instance->currentSpeedArmorMultiplier : 1.0f;
  // The pet's share is added to the curve before adrenaline and armour scale the sum: a level 5
  // Wolf alone gives 1 + 0.10 = 1.10 times both.
  return (1 + CumulativeDistribution(GetAmount("Sneaker", counts), 0.08f, 1.75f) + pet) * Adrenaline(*this) * armour;
}

int PowerupInventory::GetExtraJumps(const Counts* counts) const {
  return GetAmount("Simbels Frog", counts);
}

float PowerupInventory::GetJumpMultiplier(const Counts* counts) const {
  return 1 + CumulativeDistribution(GetAmount("Jetpack", counts), 0.075f, 2.5f);
}

float PowerupInventory::GetAttackSpeedMultiplier(const Counts* counts) const {
  float pet = 0;
  if (PetIs(Pet::Wyvern)) pet = PetLevel("WyvernLv") * 0.01f;
  if (PetIs(Pet::Dave)) pet = PetLevel("DaveLv") * 0.01f;
  if (PetIs(Pet::Guardian)) pet = PetLevel("GuardianLv") * 0.02f;
  // `juiceSpeed` is 1 outside the juice period. One "Orange Juice" gives about 1.11; during the
  // boost of one "Juice", about 1.26, the product is about 1.40.
  return juiceSpeed * Adrenaline(*this) *
         (1 + CumulativeDistribution(GetAmount("Orange Juice", counts), 0.12f, 1) + pet);
}

float PowerupInventory::GetRobinMultiplier(const Counts* counts) const {
  return 1 + CumulativeDistribution(GetAmount("Robin Hood Hat", counts), 0.06f, 2);
}

int PowerupInventory::GetHpMultiplier(const Counts* counts) const {
  return 10 * GetAmount("Red Pill", counts);
}

int PowerupInventory::GetShield(const Counts* counts) const {
  return 10 * GetAmount("Blue Pill", counts);
}

int PowerupInventory::GetMaxHpAndShield(const Counts* counts) const {
  // Three red and two blue pills give 100 + 30 + 20 = 150.
  return 100 + GetHpMultiplier(counts) + GetShield(counts);
}

float PowerupInventory::GetHungerMultiplier(const Counts* counts) const {
  // Falls from 1 towards 0.5 as beans are added, so hunger can be halved at most; five beans give
  // about 0.68.
  return 1 - CumulativeDistribution(GetAmount("Trail Bean", counts), 0.2f, 0.5f);
}

float PowerupInventory::GetHealingMultiplier(const Counts* counts) const {
  // Linear and without a ceiling, starting from 0: an amount to add, not a factor.
  return 0.05f * static_cast<float>(GetAmount("Broccoli", counts));
}

float PowerupInventory::GetStaminaMultiplier(const Counts* counts) const {
  return (1 + 0.15f * static_cast<float>(GetAmount("Peanut Butter", counts))) * Adrenaline(*this);
}

int PowerupInventory::GetHpIncreasePerKill(const Counts* counts) const {
  return GetAmount("Dracula", counts);
}

int PowerupInventory::GetMaxDraculaStacks() const {
  // Each "Dracula" raises the ceiling by `maxStacksPerDracula`: two allow 80 stacks at the default
  // of 40.
  return GetAmount("Dracula") * maxStacksPerDracula;
}

float PowerupInventory::GetCritChance(const Counts* counts) const {
  float pet = 0;
  if (PetIs(Pet::Guardian)) {
    pet = PetLevel("GuardianLv") * 0.02f;
  } else if (PetIs(Pet::Dave)) {
    pet = PetLevel("DaveLv") * 0.02f;
  }
  // The base is 0.1 and the curve adds up to 0.9, so horseshoes alone approach certainty; one
  // gives about 0.17. A pet can push the sum past 1, which simply makes each roll in
  // PowerupCalculations::Roll critical.
  return 0.1f + CumulativeDistribution(GetAmount("Horseshoe", counts), 0.08f, 0.9f) + pet;
}

float PowerupInventory::GetStrengthMultiplier(const Counts* counts) const {
  int berserk = GetAmount("Berserk", counts);
  float missing = 0;
  // The test on `maxHp` keeps the division below from dividing by zero before the vitals are set.
  if (berserk > 0 && PlayerStatus::Instance && PlayerStatus::Instance->maxHp > 0) {
    const auto& status = *PlayerStatus::Instance;
    missing = (static_cast<float>(status.maxHp) - status.hp) / static_cast<float>(status.maxHp);
  }
  engine::log::Debug("berserk multiplier: {}", missing);
  float pet = 0;
  if (PetIs(Pet::Wyvern)) pet = PetLevel("WyvernLv") * 0.08f;
  if (PetIs(Pet::Guardian)) pet = PetLevel("GuardianLv") * 0.05f;
  // Berserk scales with the share of health missing: at 25 of 100 health, three of them add 0.75 x
  // 3 = 2.25, and two dumbbells add 0.2, for 3.45 without a pet.
  return 1 + 0.1f * static_cast<float>(GetAmount("Dumbbell", counts)) + missing * static_cast<float>(berserk) + pet;
}

float PowerupInventory::GetLifestealMultiplier(const Counts* counts) const {
  return CumulativeDistribution(GetAmount("Crimson Dagger", counts), 0.1f, 0.5f);
}

float PowerupInventory::GetSniperScopeMultiplier(const Counts* counts) const {
  int n = GetAmount("Sniper Scope", counts);
  // Rolls on each call, so one hit should call it once and keep the result. One scope fires about
  // 2% of the time for a factor of about 11; with none the chance is 0 and the result is 1.
  return Chance(CumulativeDistribution(n, 0.14f, 0.15f)) ? CumulativeDistribution(n, 0.25f, 50) : 1.0f;
}

float PowerupInventory::GetSniperScopeDamageMultiplier(const Counts* counts) const {
  // The same powerup without the chance roll and on a steeper curve, which gives GetMaxMultiplier
  // a steady number.
  return 1 + CumulativeDistribution(GetAmount("Sniper Scope", counts), 0.3f, 70);
}

float PowerupInventory::GetLightningMultiplier(const Counts* counts) const {
  int n = GetAmount("Wembos Hammer", counts);
  if (n == 0) return -1;
  // The roll decides whether the lightning fires, and -1 marks that it did not. One hammer fires
  // about 4.5% of the time with a factor of about 2.11.
  return Chance(CumulativeDistribution(n, 0.12f, 0.4f)) ? 2 + CumulativeDistribution(n, 0.12f, 1) : -1.0f;
}

float PowerupInventory::GetFallWingsMultiplier(const Counts* counts) const {
  int n = GetAmount("Wings of Glory", counts);
  return n == 0 ? 1.0f : 1 + CumulativeDistribution(n, 0.45f, 2.5f);
}

float PowerupInventory::GetEnforcerMultiplier(const Counts* counts, float speed) const {
  int n = GetAmount("Enforcer", counts);
  if (n == 0) return 1;
  float s = speed;
  // A speed of exactly -1 is a marker, not a speed: the player's own velocity is used instead, or
  // 0 without a player.
  if (speed == -1) s = PlayerMovement::Instance ? glm::length(PlayerMovement::Instance->GetVelocity()) : 0.0f;
  // The bonus grows linearly with speed and has no upper limit there. One "Enforcer" at speed 20
  // gives about 1.66, at speed 10 about 1.33, and standing still gives 1.
  return 1 + CumulativeDistribution(n, 0.4f, 2) * s / 20;
}

float PowerupInventory::GetDefenseMultiplier(const Counts* counts) const {
  // Starts at 0 and rises towards 40, so none owned means no defense, unlike the factors that
  // start at 1.
  return CumulativeDistribution(GetAmount("Yorvs Milk", counts), 0.1f, 40);
}

float PowerupInventory::GetAdrenalineBoost(const Counts* counts) const {
  return 1 + CumulativeDistribution(GetAmount("Adrenaline", counts), 1, 2);
}

float PowerupInventory::GetResourceMultiplier(const Counts* counts) const {
  float versus = GameManager::gameSettings.gameMode == GameSettings::GameMode::Versus ? kResourceVersusBonus : 0.0f;
  // The versus bonus is added, not multiplied: one shirt gives about 2.04 normally and 3.79 in a
  // versus match.
  return 1 + CumulativeDistribution(GetAmount("Checkered Shirt", counts), 0.3f, 4) + versus;
}

float PowerupInventory::GetLootMultiplier(const Counts* counts) const {
  return 1 + CumulativeDistribution(GetAmount("Piggybank", counts), 0.15f, 1.25f);
}

float PowerupInventory::GetJuiceMultiplier(const Counts* counts) const {
  return 1 + CumulativeDistribution(GetAmount("Juice", counts), 0.3f, 1);
}

float PowerupInventory::GetKnockbackMultiplier(const Counts* counts) const {
  // A yes or no as a number: 1 when the roll succeeds and 0 otherwise. The count changes only the
  // chance, about 14% with one.
  return Chance(CumulativeDistribution(GetAmount("Bulldozer", counts), 0.15f, 1)) ? 1.0f : 0.0f;
}

void PowerupInventory::StartJuice() {
  if (GetAmount("Juice") == 0) return;
  // The factor is fixed here for the whole period; a "Juice" gained meanwhile takes effect at the
  // next StartJuice.
  juiceSpeed = GetJuiceMultiplier();
  // The pending stop is cancelled before a new one is set. Otherwise a hit 1.5 seconds into the
  // boost would see it end half a second later instead of after a full two seconds.
  CancelInvoke(&PowerupInventory::StopJuice);
  Invoke(&PowerupInventory::StopJuice, kJuiceSeconds);
}

void PowerupInventory::StopJuice() {
  juiceSpeed = 1;
}

}  // namespace borl
