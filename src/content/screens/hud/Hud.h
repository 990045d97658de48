// The match's interface around the player's view: the vitals bars and match facts, the damage vignette, the
// crosshair and the cooldown bar, the touch layer, the spectate bar, the ship's marker, the island map, the pause
// panel, the toasts and the message box, with the components that read keys and hold the panel state.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

/// Builds the HUD canvas and the match's control objects into the current scene.
void BuildMatchHud();
/// The bar of a dead player who watches the others, hidden until the camera watches; along the top of `hud`.
void BuildSpectateBar(engine::Object& hud);
/// The pop-up message box, hidden until a message comes, over all of `root`.
void BuildStatusMessage(engine::Object& root);

/// Texts of the pause panel's buttons.
inline constexpr const char* kResumeText = "继续";
inline constexpr const char* kSettingsText = "设置";
inline constexpr const char* kHelpText = "帮助";
inline constexpr const char* kSaveText = "保存";
inline constexpr const char* kLeaveText = "离开";
inline constexpr const char* kPausedTitle = "暂停";

}  // namespace borl::content
