// Gallery views of the woodmen near the start of the test match, in first person: the band dressed for their
// trades, a trader's label and its trade window, and the band turned hostile after one blow.
#pragma once

#include <filesystem>

namespace borl::content {

void DrawWoodmanViews(const std::filesystem::path& folder, const std::filesystem::path& data);

}  // namespace borl::content
