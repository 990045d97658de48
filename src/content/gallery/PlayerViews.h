// The gallery's pictures of the local player in a real match on the test island, with the HUD over the view:
// first person in the forest, third person on open ground, the touch controls, swimming out of breath, and the
// pause panel.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawPlayerViews(const std::filesystem::path& folder);

}  // namespace borl::content
