// The touch layer of the HUD: the look area, the floating stick in its area, the six action buttons and the
// pause button, under the root that shows the stick and buttons once a finger has touched the screen.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class InputCancasRoot;
}

namespace borl::content {

InputCancasRoot& BuildTouchLayer(engine::Object& hud);

/// Names of the buttons, as tests and the desktop hints find them.
inline constexpr const char* kJumpButton = "跳跃";
inline constexpr const char* kSprintButton = "冲刺";
inline constexpr const char* kUseButton = "使用";
inline constexpr const char* kBagButton = "背包";
inline constexpr const char* kMapButton = "地图";
inline constexpr const char* kPingButton = "标记";
inline constexpr const char* kPauseButton = "暂停";

}  // namespace borl::content
