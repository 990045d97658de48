/*
 * Holds the fixed table of pets and keeps the player's pet state in the key-value store: owned
 * flags, levels, the selected id and one pending equip request. Unlock writes the request as an
 * unlock index, and TakeOverEquipRequest later turns it into the selected id. Selected reads that
 * id back, so a pet just unlocked is selected only after the takeover has run.
 */
#include "ui/pets/PetKinds.h"

#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"

namespace borl {
namespace {

// Requests left by the sign-in are the unlock indexes 1 to 4; the range is wider so that no request is lost.
constexpr int kFirstRequest = 1;
constexpr int kLastRequest = 9;

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

constexpr PetBonus kWyvernBonuses[] = {{"力量", 8}, {"攻击速度", 1}};
constexpr PetBonus kDaveBonuses[] = {{"暴击", 2}, {"攻击速度", 1}};
constexpr PetBonus kGuardianBonuses[] = {{"暴击", 2}, {"力量", 5}, {"速度", 1}, {"攻击速度", 2}};
constexpr PetBonus kWolfBonuses[] = {{"速度", 2}};

// Each row ties a pet's id to its unlock index, name, level key, description and bonuses. The
// lookups scan the rows by id or unlock index and return null when none matches, so callers must
// check.
const std::array<PetKind, 4> kPets = {{
    {PetKinds::kWyvern, 1, "小飞龙", "WyvernLv",
     "宠物介绍:\n<color=#555555><size=20>驯化的双足飞龙，顺从的同时仍保留着野性。</size></color>", kWyvernBonuses},
    {PetKinds::kDave, 2, "小恐龙", "DaveLv",
     "宠物介绍:\n<color=#555555><size=20>岛屿上的原住民，移动迅速的同时，与各种元素都很亲和。</size></color>",
     kDaveBonuses},
    {PetKinds::kGuardian, 3, "守护者", "GuardianLv",
     "宠物介绍:\n<color=#555555><size=20>神秘岛屿上的守护者，他现在愿意听从你的命令。</size></color>",
     kGuardianBonuses},
    {PetKinds::kWolf, 4, "狼", "WolfLv",
     "宠物介绍:\n<color=#555555><size=20>无论什么时候，狗都是人类最好的伙伴。虽然这是一头狼，但你可以把它当成狗。</"
     "size></color>",
     kWolfBonuses},
}};

}  // namespace

std::span<const PetKind> PetKinds::All() {
  return kPets;
}

const PetKind* PetKinds::ById(int32_t id) {
  for (const PetKind& pet : kPets) {
    if (pet.id == id) return &pet;
  }
  return nullptr;
}

const PetKind* PetKinds::ByUnlockIndex(int32_t index) {
  for (const PetKind& pet : kPets) {
    if (pet.unlockIndex == index) return &pet;
  }
  return nullptr;
}

int PetKinds::Level(const PetKind& pet) {
  return Store().GetInt(pet.levelKey);
}

bool PetKinds::Owned(const PetKind& pet) {
  // Only a stored 1 counts as owned.
  return Store().GetInt(UnlockKey(pet.unlockIndex)) == 1;
}

void PetKinds::Unlock(const PetKind& pet) {
  auto& store = Store();
  store.SetInt(UnlockKey(pet.unlockIndex), 1);
  // There is one request slot, so of two unlocks before a takeover the later one is equipped.
  store.SetInt(kRequestKey, pet.unlockIndex);
  // Writes 1 whatever level was stored, so a repeated call puts the level back to 1.
  store.SetInt(pet.levelKey, 1);
}

int32_t PetKinds::Selected() {
  return Store().GetInt(kSelectedKey, kNeverChosen);
}

int PetKinds::DisplayEntry(int32_t id) {
  // Ids outside the pet range share entry 0, the picture for no pet; id 3 gives entry 2.
  if (id < kFirstPet || id > kLastPet) return 0;
  return id - 1;
}

void PetKinds::TakeOverEquipRequest() {
  auto& store = Store();
  int request = store.GetInt(kRequestKey);
  if (request < kFirstRequest || request > kLastRequest) return;
  // The request is an unlock index and the selection an id, one higher: request 3 selects id 4. A
  // request outside 1 to 9 has already returned and leaves the selection alone.
  store.SetInt(kSelectedKey, request + 1);
  store.SetInt(kRequestKey, kRequestTaken);
}

}  // namespace borl
