// The gallery's pictures of the versus zone and the tutorial in a real match on the test island: the zone's wall
// seen from inside, the player burning outside it with the red vignette, and the first task label.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawVersusViews(const std::filesystem::path& folder);

}  // namespace borl::content
