// `borl-tool gallery DIR`: pictures of the game's content as PNG files, to look at it the way a player will
// and to catch what tests cannot see. Each kind of picture is one entry of a table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace borl::tool {

/// Draws every picture into `folder`, or only the sections named in `only` (such as "items"); throws with a
/// line for the console when it cannot draw.
void DrawGallery(const std::filesystem::path& folder, const std::vector<std::string>& only = {});

}  // namespace borl::tool
