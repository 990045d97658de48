// Two records that hang off item definitions and are shared, unchanged, by every stack of the item.
// `BowComponent` is the projectile data of a ranged weapon: the players' bows and the ranged attacks of mobs and
// bosses, which are items too. `ArmorComponent` carries the line that a piece of an armour set adds to its
// tooltip; the set itself is the piece's first crafting requirement, which all four pieces share.
#pragma once

#include <cstdint>
#include <string>

namespace borl {

struct BowComponent {
  /// Launch speed factor: an arrow flies at 2 x this x charge / mass; a straight mob shot at
  /// 0.02 x this^2 x attack force / mass; fireballs and sword waves at this many units a second.
  float projectileSpeed = 0;
  int32_t nArrows = 1;                // arrows per shot of a bow
  int32_t angleDelta = 0;             // degrees between neighbouring arrows of a shot
  float timeToImpact = 1.2f;          // seconds from a spike's warning to its impact
  float attackSize = 10;              // size of a spike attack
  float colliderDisabledTime = 0.1f;  // seconds a mob projectile's collider stays off after launch
};

struct ArmorComponent {
  std::string setBonus;  // shown on its own line under the item's description
};

}  // namespace borl
