// The chest, furnace and cauldron windows: panels of the screens' kit that show beside the bag what the open
// chest or station holds, with the stations' progress bars. Their cells are the bag's kind of cell, so stacks
// move between them and the bag by dragging. They start hidden; the chest road shows the one that fits.
#pragma once

#include "engine/math/VectorMath.h"

namespace engine {
class Object;
}

namespace borl {
class InventoryUI;
}

namespace borl::content {

/// The texts of the windows' titles and cell captions.
inline constexpr const char* kChestTitle = "箱子";
inline constexpr const char* kFurnaceTitle = "熔炉";
inline constexpr const char* kCauldronTitle = "烹饪锅";
inline constexpr const char* kFuelCaption = "燃料";
inline constexpr const char* kMaterialCaption = "材料";
inline constexpr const char* kIngredientCaption = "食材";
inline constexpr const char* kResultCaption = "产物";

/// Builds the three windows, hidden, into the bag's window `parent`: centred `centre` from the middle of it and
/// at most `width` wide (the place of the crafting window), each the bag's view of its kind.
void BuildChestWindowsBeside(engine::Object& parent, InventoryUI& bag, engine::Vec2 centre, float width);

}  // namespace borl::content
