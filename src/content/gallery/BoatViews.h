// The gallery's pictures of the wrecked boat in a real match on the test island: the wreck on its shore from
// afar, a hull hole with its repair prompt, the broken deck, the whole boat repaired with its wheel awake and
// its prompt, and the boat afloat on the rising flood.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawBoatViews(const std::filesystem::path& folder);

}  // namespace borl::content
