// The engine's two-dimensional gradient noise: a smooth pseudo-random field of about 0..1 over the plane.
//
// It is a pure function, and every peer must get the very same bits from it, because the island's terrain is
// built from it on each machine and never sent. So it uses only single-precision additions, subtractions and
// multiplications (never fused: the build forbids contraction), exact floors, and unsigned integer hashing that
// wraps. It stays usable for arguments up to several 100,000, where a float still resolves a few hundredths.
#pragma once

namespace engine {

/// Noise at (x, y), in 0..1, 0.5 at every point with whole coordinates and about 0.5 on average. Smooth: its
/// first and second derivatives are continuous. NaN arguments give 0.5.
float PerlinNoise(float x, float y);

}  // namespace engine
