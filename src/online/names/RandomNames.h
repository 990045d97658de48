// The table of ready-made player nicknames: a random one for a player who has not named himself yet, and a
// stable one, picked by index, for a room player (a bot, or someone who never chose a name) whose name is empty.
//
// The table is content (assets/tables/nicknames.json), read once when it is first asked for; every entry is a
// non-empty string. Picks by index depend on the order of the entries, so every client of one build must ship
// the same table in the same order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace borl {

class RandomNames {
 public:
  /// Every nickname, in the table's order.
  static const std::vector<std::string>& RandomNameArray();

  /// A nickname drawn uniformly from the whole table with the engine's global generator.
  static const std::string& GetRandomName();
  /// The nickname at `index` modulo the table's length, so one index gives the same name on every client; a
  /// negative index counts the same way from the other end.
  static const std::string& GetRandomName(int32_t index);

  /// Reads a nickname table; throws engine::assets::AssetError for a missing file, an empty table or an empty
  /// entry, naming the entry.
  static std::vector<std::string> Load(const std::filesystem::path& file);
};

}  // namespace borl
