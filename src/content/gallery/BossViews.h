// Gallery views of the ground bosses in the test match: each boss before the castaway with the boss bar over
// the view, and each caught in its ranged attack, with the warnings, the rolling boulders, the waves, the beam.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawBossViews(const std::filesystem::path& folder, const std::filesystem::path& data);

}  // namespace borl::content
