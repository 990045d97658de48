// The gallery's pictures of hitting things in a real match: a rock held before a tree in first person, the
// chips and number of a blow, the "0" of the wrong tool, a tree falling, and a swing seen from behind.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawCombatViews(const std::filesystem::path& folder);

}  // namespace borl::content
