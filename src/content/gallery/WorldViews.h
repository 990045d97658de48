// Gallery views of the island's structures and zones in the test match, as the castaway sees them: a woodman
// camp, a shack with its chests, a cave, a mob zone whose mobs the host has just spawned and a patch of food.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawWorldViews(const std::filesystem::path& folder);

}  // namespace borl::content
