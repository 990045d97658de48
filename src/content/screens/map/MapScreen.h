// The island map screen of a match (the island picture in its frame, the markers, the player's arrow, the task
// panel and the close button), the pings' controller, and the templates of the ping marker and of the
// objective marker that the boat hangs over its objectives.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

/// Builds the map screen, closed, over the HUD under `shakeRoot`, and the scene's ping controller.
void BuildMapScreen(engine::Object& shakeRoot);
/// A player's ping in the world: the pinger's name over a pin, gone after a few seconds.
void MakePingMarker(engine::Object& root);
/// An objective's label over the world, with the text the boat gives it.
void MakeObjectivePing(engine::Object& root);

/// The task panel's title and the map's usage hint.
inline constexpr const char* kTaskTitle = "任务";
inline constexpr const char* kMapHint = "拖动平移 · 滚轮缩放";

}  // namespace borl::content
