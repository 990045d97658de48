// The LAN scene: the panel that hosts or joins a match over the local network. It carries the connection up to
// the start of a match and builds no world of its own.
#pragma once

namespace borl {

inline constexpr const char* kLanScene = "lan";
void BuildLanScene();

}  // namespace borl
