// The bag window of the match: the bag and hotkey cells, the armour and arrow cells, the stats panel, the
// crafting windows beside it (by hand and at each station, one tab per part of a station's recipes), the
// tooltip and the stack on the cursor; and the hotbar on the HUD that mirrors the hotkey row.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class Hotbar;
class InventoryUI;
class OtherInput;
}  // namespace borl

namespace borl::content {

/// The bag window under `parent`, authored open; it closes itself when it starts.
InventoryUI& BuildInventoryWindow(engine::Object& parent);
/// The hotbar on the HUD, bottom centre, mirroring the bag's hotkey row.
Hotbar& BuildHotbar(engine::Object& hud, InventoryUI& bag);
/// Both, given to the in-match panel that opens the bag.
void BuildBagAndHotbar(engine::Object& hud, engine::Object& windows, OtherInput& panels);

/// Texts of the window.
inline constexpr const char* kBagTitle = "背包";
inline constexpr const char* kHandCraftingTitle = "制作";
inline constexpr const char* kCraftingHint = "点击查看，双击制作";
inline constexpr const char* kStatsTitle = "属性";
inline constexpr const char* kHotkeysTitle = "快捷栏";

}  // namespace borl::content
