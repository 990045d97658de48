// Scene 1: the loading spinner while the menu loads in the background.
#pragma once

namespace borl {

inline constexpr const char* kStartupScene = "Startup";
void BuildStartupScene();

}  // namespace borl
