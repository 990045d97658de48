// The chest, furnace and cauldron windows: panels of the screens' kit that show beside the bag what the open
// chest or station holds, with the stations' progress bars. They start hidden; the chest road shows the one
// that fits.
#pragma once

namespace engine {
class Object;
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

/// Builds the three windows on their own canvas in the current scene, hidden.
engine::Object& BuildChestWindows(int sortOrder);
/// Builds the three windows, hidden, into an existing canvas.
void BuildChestWindowsInto(engine::Object& canvas);

}  // namespace borl::content
