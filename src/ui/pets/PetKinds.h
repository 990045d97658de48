// The four pets as every pet screen and reward names them: their ids, names, stored keys, descriptions and the
// bonus each level of the pet gives. The stat code of the powerups reads the same numbers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace borl {

struct PetBonus {
  const char* label;  // 暴击, 力量, 速度 or 攻击速度
  int perLevel;       // the shown value at level 1: per cent, or points of strength
};

struct PetKind {
  int32_t id;           // the value stored under "SelectedPet"
  int32_t unlockIndex;  // "is_unlock_pet" followed by this; also the sign-in's equip request
  const char* name;
  const char* levelKey;
  const char* description;
  std::span<const PetBonus> bonuses;
};

class PetKinds {
 public:
  /// "SelectedPet": never chosen, taken off, then the pets.
  static constexpr int32_t kNeverChosen = 0;
  static constexpr int32_t kNoPet = 1;
  static constexpr int32_t kFirstPet = 2;
  static constexpr int32_t kLastPet = 5;
  static constexpr int32_t kWyvern = 2;
  static constexpr int32_t kDave = 3;
  static constexpr int32_t kGuardian = 4;
  static constexpr int32_t kWolf = 5;
  /// Display arrays by pet: entry 0 no pet, entry id - 1 for a pet.
  static constexpr int kDisplayEntries = 5;
  static constexpr int kMaxLevel = 10;

  static constexpr const char* kSelectedKey = "SelectedPet";
  static constexpr const char* kRequestKey = "FristPet";
  static constexpr const char* kFoodKey = "PetFood";
  /// "FristPet" once its request has been taken over.
  static constexpr int kRequestTaken = 100;

  /// The four, by id from kFirstPet.
  static std::span<const PetKind> All();
  /// The pet of `id`, or nullptr for no pet and ids outside the table.
  static const PetKind* ById(int32_t id);
  /// The pet unlocked as "is_unlock_pet" + `index`, or nullptr.
  static const PetKind* ByUnlockIndex(int32_t index);

  static std::string UnlockKey(int32_t unlockIndex) { return "is_unlock_pet" + std::to_string(unlockIndex); }
  /// The stored level of a pet, 0 while never unlocked.
  static int Level(const PetKind& pet);
  static bool Owned(const PetKind& pet);
  /// Owned, at level 1, and asked to be equipped at the next pet start.
  static void Unlock(const PetKind& pet);
  /// The stored "SelectedPet".
  static int32_t Selected();
  /// The display entry of a stored id: 0 for no pet (a stored 0 counts as taken off), id - 1 for a pet.
  static int DisplayEntry(int32_t id);

  /// A pending equip request in "FristPet" (1 to 9) becomes "SelectedPet" = request + 1, once.
  static void TakeOverEquipRequest();
};

}  // namespace borl
