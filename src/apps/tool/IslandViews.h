// The gallery's views of a generated island as a player sees it: a beach and a forest at eye height under the
// sky, with the sea, the grass and the seeded tints, and the island's map from above.
#pragma once

#include <filesystem>

namespace borl::tool {

/// Generates the gallery's island and draws its views into `folder`.
void DrawIslandViews(const std::filesystem::path& folder);

}  // namespace borl::tool
