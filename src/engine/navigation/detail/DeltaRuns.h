// Private to the navigation folder: the packing of the tile cache's stored layers. A layer is three grids of
// bytes (heights, areas, connections) that change little from cell to cell, so each byte is stored as its
// difference from the one before, and runs of equal differences as a count: flat or evenly sloping ground, and
// the areas and connections of open ground, shrink to a few bytes a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace engine::navdetail {

/// The most bytes that packing `size` bytes can take.
size_t DeltaRunsBound(size_t size);
/// Packs `in` into `out`; the packed size, or nothing when `out` is too small.
std::optional<size_t> PackDeltaRuns(std::span<const uint8_t> in, std::span<uint8_t> out);
/// Unpacks `in` into `out`; the unpacked size, or nothing when `out` is too small or `in` is damaged.
std::optional<size_t> UnpackDeltaRuns(std::span<const uint8_t> in, std::span<uint8_t> out);

}  // namespace engine::navdetail
