// The items that the code asks for by name: money, the first tools and the bag's first stacks, the crafting
// stations, the boat's map and what the armour set bonuses recognise. They live here, in one list, so that a test
// can hold every one of them against the item table; a name that the table lacked would leave its lookup empty
// in play. (The resources name their own drops and loot tables in their templates, which list them too.)
#pragma once

namespace borl::item_names {

inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kRock = "Rock";
inline constexpr const char* kFlint = "Flint";
inline constexpr const char* kWood = "Wood";
inline constexpr const char* kWorkbench = "Workbench";
inline constexpr const char* kAnvil = "Anvil";
inline constexpr const char* kFletchingTable = "Fletching Table";
inline constexpr const char* kCauldron = "Cauldron";
inline constexpr const char* kBoatMap = "Boat Map";
inline constexpr const char* kWolfskin = "Wolfskin";
inline constexpr const char* kBouldriteBar = "Bouldrite bar";

/// Every name above.
inline constexpr const char* kAll[] = {kCoin,           kRock,     kFlint,   kWood,     kWorkbench,   kAnvil,
                                       kFletchingTable, kCauldron, kBoatMap, kWolfskin, kBouldriteBar};

}  // namespace borl::item_names
