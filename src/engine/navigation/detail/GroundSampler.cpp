/*
 * Finds the ground height under a point from the geometry's walkable triangles that are not too
 * steep. The constructor lists each one in every grid bin that its x-z bounding rectangle touches,
 * so Height tests the triangles of a single bin.
 */
#include "engine/navigation/detail/GroundSampler.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::navdetail {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
/// A point this close outside a triangle still counts as on it, so seams between triangles have no gaps.
constexpr float kEdgeSlack = 1e-4f;

/// The triangle's height at (x, z), when the point lies over it.
std::optional<float> HeightOver(const std::array<Vec3, 3>& t, float x, float z) {
  // Twice the triangle's signed area seen from above; near zero it stands upright or is
  // degenerate, and the divisions below would blow up.
  const float d = (t[1].z - t[2].z) * (t[0].x - t[2].x) + (t[2].x - t[1].x) * (t[0].z - t[2].z);
  if (std::abs(d) < 1e-12f) return std::nullopt;
  const float u = ((t[1].z - t[2].z) * (x - t[2].x) + (t[2].x - t[1].x) * (z - t[2].z)) / d;
  const float v = ((t[2].z - t[0].z) * (x - t[2].x) + (t[0].x - t[2].x) * (z - t[2].z)) / d;
  const float w = 1.0f - u - v;
  // The three weights sum to 1, and a negative one puts the point outside that edge.
  if (u < -kEdgeSlack || v < -kEdgeSlack || w < -kEdgeSlack) return std::nullopt;
  return u * t[0].y + v * t[1].y + w * t[2].y;
}

}  // namespace

GroundSampler::GroundSampler(const NavMeshGeometry& geometry, const NavMeshSettings& settings, float binSize)
    : origin_(geometry.BoundsMin().x, geometry.BoundsMin().z), binSize_(binSize) {
  const Vec3 size = geometry.BoundsMax() - geometry.BoundsMin();
  // At least one bin, even for geometry with no width; a width of 10 with bins of 4 gives 3.
  binsX_ = std::max(1, static_cast<int>(std::ceil(size.x / binSize)));
  binsZ_ = std::max(1, static_cast<int>(std::ceil(size.z / binSize)));
  bins_.assign(static_cast<size_t>(binsX_) * static_cast<size_t>(binsZ_), {});
  const float minUp = std::cos(settings.maxSlope * kDegreesToRadians);
  const auto& vertices = geometry.Vertices();
  const auto& indices = geometry.Indices();
  auto bin = [&](float v, float o, int count) {
    // Clamped because a vertex on the far edge lands one past the end: 8 / 4 gives bin 2 of 0 to
    // 1.
    return std::clamp(static_cast<int>(std::floor((v - o) / binSize)), 0, count - 1);
  };
  for (size_t t = 0; t < geometry.TriangleCount(); ++t) {
    if (!geometry.Walkable()[t]) continue;
    Triangle tri{vertices[indices[t * 3]], vertices[indices[t * 3 + 1]], vertices[indices[t * 3 + 2]]};
    Vec3 normal = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
    float length = glm::length(normal);
    // The zero length test comes first to guard the division. At a maxSlope of 45, minUp is about
    // 0.707.
    if (length <= 0 || normal.y / length < minUp) continue;
    // Numbered by kept triangles, not by the geometry's, since skipped ones leave no entry.
    const int id = static_cast<int>(triangles_.size());
    triangles_.push_back(tri);
    Vec3 lo = glm::min(tri[0], glm::min(tri[1], tri[2]));
    Vec3 hi = glm::max(tri[0], glm::max(tri[1], tri[2]));
    for (int z = bin(lo.z, origin_.y, binsZ_); z <= bin(hi.z, origin_.y, binsZ_); ++z) {
      for (int x = bin(lo.x, origin_.x, binsX_); x <= bin(hi.x, origin_.x, binsX_); ++x) {
        bins_[BinAt(x, z)].push_back(id);
      }
    }
  }
}

float GroundSampler::Height(Vec3 position, float near, float reach) const {
  if (bins_.empty()) return near;
  const int x = static_cast<int>(std::floor((position.x - origin_.x) / binSize_));
  const int z = static_cast<int>(std::floor((position.z - origin_.y) / binSize_));
  if (x < 0 || z < 0 || x >= binsX_ || z >= binsZ_) return near;
  float best = near;
  // Shrinks with each match, so the surface nearest in height wins: with near 10 and reach 2, 9
  // beats 11.5. With nothing within reach, near comes back unchanged.
  float bestGap = reach;
  for (int id : bins_[BinAt(x, z)]) {
    if (auto h = HeightOver(triangles_[static_cast<size_t>(id)], position.x, position.z)) {
      float gap = std::abs(*h - near);
      if (gap <= bestGap) {
        best = *h;
        bestGap = gap;
      }
    }
  }
  return best;
}

}  // namespace engine::navdetail
