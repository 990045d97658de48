/*
 * Reads the night table into plain names and numbers, then looks each name up among the spawner's
 * mob types and fills the host loop with the matches. The loop receives pointers into the
 * spawner's own list, so that list must not be resized or replaced while the loop is in use.
 */
#include "content/scenes/match/MatchNights.h"

#include <algorithm>
#include <cctype>

#include "combat/mobs/MobSpawner.h"
#include "combat/mobs/MobType.h"
#include "content/world/WorldLayers.h"
#include "core/match/GameLoop.h"
#include "engine/assets/AssetPaths.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/registry/TableReader.h"

namespace borl::content {
namespace {

constexpr const char* kShownName = "tables/nights.json";
// The last day a row may name: far beyond any match.
constexpr int kLastDay = 10000;

// "Goblin Thrower" becomes "goblinthrower". Only the plain space is dropped. The cast to unsigned
// char is needed because tolower is undefined for negative values, which a plain char can hold.
std::string Folded(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace

NightTable NightTable::Load(const std::filesystem::path& file) {
  NightTable table;
  auto [document, root] = TableReader::Open(file, kShownName);
  root.AllowOnly({"waves", "bosses"});
  int lastStart = 0;
  for (const TableReader& entry : root["waves"].Entries()) {
    entry.AllowOnly({"mob", "dayStart", "dayPeak", "maxWeight"});
    Row row;
    row.mob = entry["mob"].Text();
    row.dayStart = entry["dayStart"].IntIn(0, kLastDay);
    // The row's own start is the lower bound, so a peak cannot lie before it; both may be the same
    // day.
    row.dayPeak = entry["dayPeak"].IntIn(row.dayStart, kLastDay);
    row.maxWeight = entry.FloatIn("maxWeight", 0, 1000, 1);
    // A night pick walks the rows in order, so the table reads as the days go by.
    if (row.dayStart < lastStart) entry.Fail("rows are sorted by dayStart");
    lastStart = row.dayStart;
    table.waves.push_back(row);
  }
  for (const TableReader& boss : root["bosses"].Entries()) table.bosses.push_back(boss.Text());
  return table;
}

// The first match wins. The result points into `types`, so it is valid only while that vector
// lives and is not reallocated.
const MobType* FindMobType(const std::vector<MobType>& types, const std::string& name) {
  std::string wanted = Folded(name);
  auto found = std::find_if(types.begin(), types.end(), [&](const MobType& t) { return Folded(t.name) == wanted; });
  return found != types.end() ? &*found : nullptr;
}

void BuildNightsOfMatch() {
  auto* spawner = MobSpawner::Instance.TryGet();
  if (spawner == nullptr) {
    engine::log::Error("the nights need the mob spawner's table; no host loop");
    return;
  }
  NightTable table = NightTable::Load(engine::assets::AssetPaths::Root() / "tables" / "nights.json");
  // The builder captures the table and the spawner pointer by reference, so it relies on being run
  // before this function returns.
  engine::Object::Instantiate([&](engine::Object& root) {
    root.SetName("GameLoop");
    auto& loop = root.Add<GameLoop>();
    loop.whatIsSpawnable = engine::Layers::Bit(WorldLayers::kGround);
    for (const NightTable::Row& row : table.waves) {
      const MobType* type = FindMobType(spawner->allMobs, row.mob);
      if (type == nullptr) {
        engine::log::Warn("night table: no mob \"{}\"; row left out", row.mob);
        continue;
      }
      // Rows are added in file order, so the loop's list stays sorted by start day even when some
      // are left out.
      loop.mobs.push_back(GameLoop::MobSpawn{type, row.dayStart, row.dayPeak, row.maxWeight, 0});
    }
    for (const std::string& name : table.bosses) {
      const MobType* type = FindMobType(spawner->allMobs, name);
      if (type == nullptr) {
        engine::log::Warn("night table: no boss \"{}\"; left out", name);
        continue;
      }
      loop.bosses.push_back(type);
    }
  });
}

}  // namespace borl::content
