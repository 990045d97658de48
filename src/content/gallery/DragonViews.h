// Gallery views of the dragon in the test match, over a stand-in landing place laid on the ground before the
// castaway: in flight overhead with a fireball on its way down, standing on its landing place, breathing fire at
// the castaway, and calling down its rain.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawDragonViews(const std::filesystem::path& folder);

}  // namespace borl::content
