// A kind of creature: how it walks, when it attacks, how hard it is to hurt, and what its template builds. One
// row of the mob table per kind, shared by every mob of that kind. A type's id is its row: the order of the table
// is the wire format, so every peer agrees on what "type 2" is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "items/registry/InventoryItem.h"
#include "world/WorldTemplate.h"

namespace borl {

class MobType {
 public:
  enum class MobBehaviour : int32_t { Neutral = 0, Enemy = 1, EnemyMeleeAndRanged = 2, Dragon = 3 };
  using Weakness = borl::Weakness;

  /// Internal name; "Woodman" marks the camp's woodman, which the enemy count leaves out.
  std::string name;
  /// The name players read.
  std::string showName;
  /// Fills an inactive object with the whole mob: model, animator, agent, collider, body and hit target.
  ObjectTemplate mobPrefab;
  MobBehaviour behaviour = MobBehaviour::Neutral;
  bool ranged = false;
  /// Seconds; the centre of the random wait between ranged attacks.
  float rangedCooldown = 6;
  /// Units up to which a melee attack may start.
  float startAttackDistance = 1;
  /// Lower bound of the band in which melee and ranged attacks are mixed.
  float startRangedAttackDistance = 5;
  /// Units up to which a ranged attack may start.
  float maxAttackDistance = 1;
  /// Walking speed, units per second.
  float speed = 0;
  /// Seconds added to the delay of the host AI's first behaviour step.
  float spawnTime = 1;
  /// Degrees; a melee attack starts only with the target this close to the mob's facing.
  float minAttackAngle = 20;
  float sharpDefense = 0;
  /// Armour in per cent against players' hits.
  float defense = 0;
  /// A hit that takes more than this share of the maximum hp knocks the mob back.
  float knockbackThreshold = 0.2f;
  /// The enemy AI never turns on player buildings.
  bool ignoreBuilds = false;
  /// Scale of the distance bands of the path search.
  float followPlayerDistance = 1;
  /// 0 to 1; a far target's destination is scattered by (1 - accuracy) x distance.
  float followPlayerAccuracy = 0.15f;
  /// The ranged attack clips are left out of melee picks.
  bool onlyRangedInRangedPattern = false;
  /// Each weakness a hit matches doubles a player's weapon damage.
  std::vector<Weakness> weaknesses;
  bool boss = false;
  /// The row of the type in the type table, set when the table is built.
  int32_t id = -1;

  // --- the template's tuning, read by the kind's template ---
  /// Hit points on Normal on the first day, before the day curve and the mob's multipliers.
  int32_t maxHp = 100;
  /// Damage of one landed melee attack, before the mob's multiplier and the day curve.
  int32_t attackDamage = 10;
  /// Seconds; upper bound of the random extra rest after an attack.
  float attackCooldown = 1;
  /// The agent brakes this far from its destination; never beyond `startAttackDistance`.
  float stoppingDistance = 1;
  /// The loot table rolled when it dies; empty drops nothing.
  std::string loot;

  bool IsWeakTo(Weakness weakness) const;
};

/// The mob table of `assets/tables/mobs.json`, one row per type in id order.
class MobTable {
 public:
  /// The process's table, read the first time it is asked for.
  static const MobTable& Get();
  /// Reads `file`; errors name it as "tables/mobs.json".
  static std::unique_ptr<MobTable> Load(const std::filesystem::path& file);

  const std::vector<MobType>& All() const { return types_; }
  /// The row of that name, or none.
  const MobType* Find(std::string_view name) const;

 private:
  std::vector<MobType> types_;
};

}  // namespace borl
