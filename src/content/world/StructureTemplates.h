// The templates of the island's structures: ruins, shacks with chests and crates, caves with chests and ore, the
// rare figure, the loot chest of every chest spot, and the woodman camp with its chief's chest, huts, fireplaces
// and houses (its barrels, logs and piles are resource kinds). Structures that their spawner lays along the
// ground's normal are modelled y up under a child turned to stand along +z.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {
class InventoryItem;
class StructureSpawner;
}  // namespace borl

namespace borl::content {

/// The template of a structure by its name; throws std::out_of_range naming an unknown one.
ObjectTemplate StructureTemplate(std::string_view kind);
/// A woodman camp whose houses are picked from `houses`.
ObjectTemplate CampTemplate(const engine::Ref<StructureSpawner>& houses);
/// The wrecked ship's chest, holding one of each of `loot`, spread over its cells by the match's seed.
ObjectTemplate ShipChestTemplate(std::vector<const InventoryItem*> loot);

}  // namespace borl::content
