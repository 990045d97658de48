// The gallery's pictures of the shrines in a real match on the test island: the combat shrine with its prompt and
// with two of its lamps lit as its wave falls, the boss and guardian shrines, the respawn totem with its panel
// open, and a grave with its label.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawShrineViews(const std::filesystem::path& folder);

}  // namespace borl::content
