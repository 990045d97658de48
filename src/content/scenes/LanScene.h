// The LAN scene: the panel that hosts or joins a match over the local network. It carries the connection up to
// the start of a match and builds no world of its own.
#pragma once

namespace engine {
class Object;
}  // namespace engine

namespace borl {

class UiManager;

inline constexpr const char* kLanScene = "lan";
void BuildLanScene();
/// The panel alone, under `canvas`: address and port fields, the host and join buttons and the status line.
UiManager& BuildLanPanel(engine::Object& canvas);

}  // namespace borl
