// Gallery views of the mobs in the test match: a goblin running at the castaway and winding up its club, with the
// hp bar over it, and a cow and a wolf beside.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawMobViews(const std::filesystem::path& folder, const std::filesystem::path& data);

}  // namespace borl::content
