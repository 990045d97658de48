// The templates of the island's scattered resources: trees, bushes, rocks, ore rocks and the rock and flint that
// lie about as pickups. Each is a model with the collider a player bumps into and the shared id that world
// generation gives it; the kind's name is its entity name.
#pragma once

#include <string_view>
#include <vector>

#include "world/WorldTemplate.h"

namespace borl {

/// The template of a kind by its name; throws std::out_of_range naming an unknown one.
ObjectTemplate ResourceTemplate(std::string_view kind);

/// A kind that can be hit, by the names it looks up: the loot table of its own name and the item it drops.
struct HitableKindNames {
  std::string_view kind;
  std::string_view dropItem;
};
std::vector<HitableKindNames> HitableResourceKinds();

}  // namespace borl
