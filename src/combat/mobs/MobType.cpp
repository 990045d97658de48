/*
 * Reads the mob types from a JSON table, once per process, and serves the finished rows in file
 * order or by name. Each row is checked while it is read: its keys against a fixed list, its
 * numbers against ranges, its name against the rows before it and its loot against the loot
 * tables. A row joins the table only after passing, and its position there becomes its id.
 */
#include "combat/mobs/MobType.h"

#include <algorithm>
#include <mutex>

#include <fmt/format.h>

#include "engine/assets/AssetPaths.h"
#include "items/loot/LootDrop.h"
#include "items/registry/TableReader.h"

namespace borl {
namespace {

// The position of the matched word is cast straight to MobBehaviour, so the order must follow that
// enum: "Enemy" stands at 1 and becomes Enemy = 1. The weakness list below is cast in the same way
// and has to follow its own enum.
const std::vector<std::string_view> kBehaviours = {"Neutral", "Enemy", "EnemyMeleeAndRanged", "Dragon"};
const std::vector<std::string_view> kWeaknesses = {"Sharp", "Blunt", "Water", "Fire", "Lightning"};
// No distance or speed of a mob of the island comes near this.
constexpr float kMostUnits = 1000;

}  // namespace

bool MobType::IsWeakTo(Weakness weakness) const {
  return std::find(weaknesses.begin(), weaknesses.end(), weakness) != weaknesses.end();
}

const MobTable& MobTable::Get() {
  static std::unique_ptr<MobTable> table;
  static std::once_flag once;
  // Threads that ask at the same time wait here until the first has finished loading. If Load
  // throws, the flag stays unset and the next call tries again.
  std::call_once(once, [] { table = Load(engine::assets::AssetPaths::Root() / "tables" / "mobs.json"); });
  return *table;
}

std::unique_ptr<MobTable> MobTable::Load(const std::filesystem::path& file) {
  auto table = std::make_unique<MobTable>();
  auto [document, root] = TableReader::Open(file, "tables/mobs.json");
  root.AllowOnly({"mobs"});
  for (const TableReader& row : root["mobs"].Entries()) {
    row.AllowOnly({"name",
                   "showName",
                   "behaviour",
                   "ranged",
                   "rangedCooldown",
                   "startAttackDistance",
                   "startRangedAttackDistance",
                   "maxAttackDistance",
                   "speed",
                   "spawnTime",
                   "minAttackAngle",
                   "sharpDefense",
                   "defense",
                   "knockbackThreshold",
                   "ignoreBuilds",
                   "followPlayerDistance",
                   "followPlayerAccuracy",
                   "onlyRangedInRangedPattern",
                   "weaknesses",
                   "boss",
                   "maxHp",
                   "attackDamage",
                   "attackCooldown",
                   "stoppingDistance",
                   "loot"});
    MobType type;
    type.name = row["name"].Text();
    // Only earlier rows are in the table yet, so of two rows with one name the second is reported.
    if (table->Find(type.name) != nullptr) row["name"].Fail(fmt::format("\"{}\" is listed twice", type.name));
    type.showName = row["showName"].Text();
    if (auto behaviour = row.Find("behaviour")) {
      type.behaviour = static_cast<MobType::MobBehaviour>(behaviour->OneOf(kBehaviours));
    }
    type.ranged = row.Bool("ranged", false);
    // The field is passed as its own fallback, so a row without the key keeps the member's initial
    // value, here 6. The kMostUnits cap serves for seconds as well as distances.
    type.rangedCooldown = row.FloatIn("rangedCooldown", 0, kMostUnits, type.rangedCooldown);
    type.startAttackDistance = row.FloatIn("startAttackDistance", 0, kMostUnits, type.startAttackDistance);
    type.startRangedAttackDistance =
        row.FloatIn("startRangedAttackDistance", 0, kMostUnits, type.startRangedAttackDistance);
    type.maxAttackDistance = row.FloatIn("maxAttackDistance", 0, kMostUnits, type.maxAttackDistance);
    type.speed = row.FloatIn("speed", 0, kMostUnits, type.speed);
    type.spawnTime = row.FloatIn("spawnTime", 0, kMostUnits, type.spawnTime);
    // The enemy AI compares this with the absolute angle to the target, which cannot exceed 180,
    // so 180 lets a mob strike whichever way it faces.
    type.minAttackAngle = row.FloatIn("minAttackAngle", 0, 180, type.minAttackAngle);
    type.sharpDefense = row.FloatIn("sharpDefense", 0, kMostUnits, type.sharpDefense);
    type.defense = row.FloatIn("defense", 0, 100, type.defense);
    type.knockbackThreshold = row.FloatIn("knockbackThreshold", 0, kMostUnits, type.knockbackThreshold);
    type.ignoreBuilds = row.Bool("ignoreBuilds", false);
    type.followPlayerDistance = row.FloatIn("followPlayerDistance", 0, kMostUnits, type.followPlayerDistance);
    // At the default 0.15, a player 20 units away gives a scatter of up to 20 x 0.85 = 17 units on
    // each axis; 1 gives none.
    type.followPlayerAccuracy = row.FloatIn("followPlayerAccuracy", 0, 1, type.followPlayerAccuracy);
    type.onlyRangedInRangedPattern = row.Bool("onlyRangedInRangedPattern", false);
    if (auto weaknesses = row.Find("weaknesses")) {
      for (const TableReader& weakness : weaknesses->Entries()) {
        type.weaknesses.push_back(static_cast<MobType::Weakness>(weakness.OneOf(kWeaknesses)));
      }
    }
    type.boss = row.Bool("boss", false);
    type.maxHp = row["maxHp"].IntIn(1, 1000000);
    // The fallback is a plain 0, not the field's initial 10, so a row without the key does no
    // attack damage.
    type.attackDamage = row.IntIn("attackDamage", 0, 1000000, 0);
    type.attackCooldown = row.FloatIn("attackCooldown", 0, kMostUnits, type.attackCooldown);
    type.stoppingDistance = row.FloatIn("stoppingDistance", 0, kMostUnits, type.stoppingDistance);
    // The test runs on the values after fallbacks: a hostile row that sets only a stoppingDistance
    // of 3 is measured against the default startAttackDistance of 1 and fails. Neutral rows are
    // exempt, as their AI has no attack step.
    if (type.behaviour != MobType::MobBehaviour::Neutral &&
        !(type.stoppingDistance > 0 && type.stoppingDistance <= type.startAttackDistance)) {
      // A hunter that stops farther off than it can strike walks up to its prey and never attacks.
      row["stoppingDistance"].Fail("a hostile mob stops within its startAttackDistance, and above 0");
    }
    type.loot = row.String("loot", "");
    // An empty name is valid and is not looked up. Any other name is resolved now, so a misspelt
    // one shows at load and not at a mob's death.
    if (!type.loot.empty() && LootTable::Get().Find(type.loot) == nullptr) {
      row["loot"].Fail(fmt::format("no loot table is named \"{}\"", type.loot));
    }
    // Taken before the push, so the first row gets 0. Inserting a row in the middle of the file
    // shifts the id of every row after it.
    type.id = static_cast<int32_t>(table->types_.size());
    table->types_.push_back(std::move(type));
  }
  return table;
}

const MobType* MobTable::Find(std::string_view name) const {
  for (const MobType& type : types_) {
    // The pointer leads into the table's own vector, where a later push_back may move the rows;
    // Load therefore only tests it for null and keeps none.
    if (type.name == name) return &type;
  }
  return nullptr;
}

}  // namespace borl
