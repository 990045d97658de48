// The nights of a match: the host loop with the night table of `assets/tables/nights.json` (which mobs come from
// which day, their weights climbing to full on their peak day, and the bosses of boss nights), spawning on the
// island's ground. A row or boss whose mob the mob table does not hold is left out with a warning, so the table
// may name kinds that join the mob table later.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace borl {
class MobType;
}

namespace borl::content {

/// The night table as written: mob names with their days and weights, and the bosses' names.
struct NightTable {
  struct Row {
    std::string mob;
    int dayStart = 0;
    int dayPeak = 0;
    float maxWeight = 1;
  };
  std::vector<Row> waves;
  std::vector<std::string> bosses;

  static NightTable Load(const std::filesystem::path& file);
};

/// The type of `name` in `types`, matched without regard to case or spaces ("Old Boulder" is "OldBoulder");
/// none when no type has it.
const MobType* FindMobType(const std::vector<MobType>& types, const std::string& name);

void BuildNightsOfMatch();

}  // namespace borl::content
