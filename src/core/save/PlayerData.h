// The saved state of one player's run: where the player stood, its vitals and bag, and what the run changed in
// the world (builds, chests, removed objects, boat repairs). Saved games store it as XML; a host hands each
// joining player its own record in a packet. A hosted online run is saved as PlayerNetData: one record per
// seat of the room, by client id.
//
// A new record has empty `deadList` and `boatRepairList` and no other lists: "no list" and "an empty list" are
// kept apart, as the stored form keeps them apart.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/match/GameSettings.h"
#include "items/inventory/ItemData.h"

namespace borl {

/// One player build standing in the world.
struct BuildData {
  static constexpr const char* kRecordName = "BuildData";

  int32_t ownerId = 0;
  int32_t itemID = 0;
  int32_t key = 0;      // world-object id
  float yRotation = 0;  // degrees
  glm::vec3 position{0};

  bool operator==(const BuildData&) const = default;

  template <class A>
  void Fields(A& a) {
    a("ownerId", ownerId);
    a("itemID", itemID);
    a("key", key);
    a("yRotation", yRotation);
    a("position", position);
  }
};

/// The contents of one chest; a cell's `cellId` is its index in the chest.
struct ChestData {
  static constexpr const char* kRecordName = "ChestData";

  int32_t id = 0;
  std::optional<std::vector<ItemData>> cells;

  bool operator==(const ChestData&) const = default;

  template <class A>
  void Fields(A& a) {
    a("id", id);
    a("cells", cells);
  }
};

struct PlayerData {
  static constexpr const char* kRecordName = "PlayerData";

  int32_t seed = 0;
  GameSettings::GameMode gameMode = GameSettings::GameMode::Survival;
  GameSettings::FriendlyFire friendlyFire = GameSettings::FriendlyFire::Off;
  GameSettings::Difficulty difficulty = GameSettings::Difficulty::Easy;
  glm::vec3 position{0};
  float hp = 0;
  int32_t draculaStacks = 0;
  float shield = 0;
  float hunger = 0;
  float stamina = 0;
  float curTime = 0;    // time of day, 0..1
  float totalTime = 0;  // days on the clock
  std::optional<std::vector<ItemData>> bagList;
  std::optional<std::vector<int32_t>> powerups;  // count per powerup id
  std::optional<std::vector<ChestData>> chestList;
  int32_t globalId = 0;
  std::optional<std::vector<BuildData>> buildList;
  std::optional<std::vector<int32_t>> deadList = std::vector<int32_t>{};
  std::optional<std::vector<int32_t>> boatRepairList = std::vector<int32_t>{};
  int32_t adTimes = 0;
  int32_t Deaths = 0;
  int32_t boatState = 0;  // 0 hidden, 1 marked, 2 found, 3 left the island

  bool operator==(const PlayerData&) const = default;

  template <class A>
  void Fields(A& a) {
    a("seed", seed);
    a("gameMode", gameMode);
    a("friendlyFire", friendlyFire);
    a("difficulty", difficulty);
    a("position", position);
    a("hp", hp);
    a("draculaStacks", draculaStacks);
    a("shield", shield);
    a("hunger", hunger);
    a("stamina", stamina);
    a("curTime", curTime);
    a("totalTime", totalTime);
    a("bagList", bagList);
    a("powerups", powerups);
    a("chestList", chestList);
    a("globalId", globalId);
    a("buildList", buildList);
    a("deadList", deadList);
    a("boatRepairList", boatRepairList);
    a("adTimes", adTimes);
    a("Deaths", Deaths);
    a("boatState", boatState);
  }
};

/// A hosted online run: entry k is the record of the player seated in slot k (0 the host); a seat that was empty
/// or whose player had left holds no record.
struct PlayerNetData {
  static constexpr const char* kRecordName = "PlayerNetData";

  std::optional<std::vector<std::optional<PlayerData>>> players;

  bool operator==(const PlayerNetData&) const = default;

  template <class A>
  void Fields(A& a) {
    a("players", players);
  }
};

}  // namespace borl
