// The HUD's discovery notices: the list of pick-up rows on the left, the unlock pop-ups above the hotbar, and
// the "new" marker that the crafting windows put on a newly discovered recipe.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class UnlockedAlert;
}

namespace borl::content {

/// Adds UiEvents with its row and pop-up templates and their parents under `hud`.
void BuildUnlockNotices(engine::Object& controls, engine::Object& hud);
/// Adds the pulsing "new" marker to a recipe cell, in its top right corner; its `cell` is the caller's to set.
UnlockedAlert& AddUnlockedAlert(engine::Object& cellObject);

/// What the marker reads.
inline constexpr const char* kNewMarkerText = "新";

}  // namespace borl::content
