// The gallery's pictures beyond the models' own sheets, each drawn by one function into the gallery's folder.
#pragma once

#include <filesystem>

namespace borl::tool {

/// A burst of each particle effect, frame by frame over its life.
void DrawParticles(const std::filesystem::path& folder);
/// An island in the sea under the sky at several times of day and night.
void DrawSkies(const std::filesystem::path& folder);
/// The models of the item and powerup tables, page by page, and their icons.
void DrawItems(const std::filesystem::path& folder);
/// Every registered screen at every supported window size, and a sheet of them all.
void DrawScreens(const std::filesystem::path& folder);

}  // namespace borl::tool
