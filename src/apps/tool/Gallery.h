// `borl-tool gallery DIR`: pictures of the game's content as PNG files, to look at it the way a player will
// and to catch what tests cannot see. Each kind of picture is one entry of a table.
#pragma once

#include <filesystem>

namespace borl::tool {

/// Draws every picture into `folder`; throws with a line for the console when it cannot draw.
void DrawGallery(const std::filesystem::path& folder);

}  // namespace borl::tool
