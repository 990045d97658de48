// The host's record of one match slot: who plays there, what the host last heard of that player's state, and
// the player's statistics for the end of the match. Clients keep no records; the host's handlers fill them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "items/inventory/ItemData.h"

namespace borl {

class Player {
 public:
  /// The statistics of a match, in the order the end screen and the stats packet list them.
  static constexpr std::array<std::string_view, 9> allStats = {
      "Kills", "Deaths", "Revives", "DamageDone", "DamageTaken", "Day", "Powerups", "Chests", "Gold collected"};
  static constexpr int32_t kArmorSlots = 4;
  static constexpr int32_t kNoItem = -1;
  static constexpr int32_t kFullHp = 100;

  /// A LAN player, welcomed by the socket handshake. The colour is not kept.
  Player(int32_t id, std::string username, glm::vec4 colour);
  /// A relay player, seated by the lobby with its online account. The colour is not kept.
  Player(int32_t id, std::string username, glm::vec4 colour, uint64_t steamId);

  void InitStats();
  /// Stamps the time of the last sign of life, in game seconds.
  void PingPlayer();
  /// Puts item `itemId` (-1: none) in armour slot `armorSlot`; a slot outside 0-3 changes nothing.
  void UpdateArmor(int32_t armorSlot, int32_t itemId);
  void Died();
  /// Lowers the hit points, never below 0; returns what is left.
  int32_t Damage(int32_t damageDone);

  int32_t id;
  std::string username;
  bool ready = false;    // finished loading, or said so
  bool joined = false;   // the join request was accepted
  bool loading = false;  // has started loading the match
  glm::vec4 color{0};
  glm::vec3 pos{0};
  float yOrientation = 0;  // degrees
  float xOrientation = 0;  // degrees
  bool dead = false;
  std::map<std::string, int32_t, std::less<>> stats;
  float lastPingTime = 0;         // game seconds
  std::vector<int32_t> powerups;  // count per powerup id
  std::array<int32_t, kArmorSlots> armor{};
  int32_t totalArmor = 0;
  uint64_t steamId = 0;
  int32_t currentHp = kFullHp;  // hit points and shield
  /// Inventory cells of the last saved-game answer; a relay record has none before its first answer.
  std::optional<std::vector<ItemData>> bagList;
  float hp = 0;
  int32_t draculaStacks = 0;
  float shield = 0;
  float hunger = 0;
  float stamina = 0;
  int32_t adTimes = 0;

 private:
  void Init();
};

}  // namespace borl
