// The gallery's pictures of building in a real match: the translucent ghost of a held floor with its rotation
// hint, a small house of floors, walls, a doorway and a roof, its door standing open, and the other builds in
// a row.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawBuildViews(const std::filesystem::path& folder);

}  // namespace borl::content
