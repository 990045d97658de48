// The scene "Menu": the settings first, then the main menu.
#pragma once

namespace borl {

inline constexpr const char* kMenuScene = "Menu";
void BuildMenuScene();

}  // namespace borl
