/*
 * Builds convex solids as shared corners plus polygon faces, reshapes them and turns them into
 * triangles for a mesh. Each builder lays out its corners, lists faces by corner index in either
 * winding, and ends with OrientOutward to settle the winding. Taper, Bend and Jitter then move
 * corners and leave the faces alone, while Transform also reverses the faces under a mirroring
 * matrix. Flatten comes last: it copies positions out, so later shaping does not reach the mesh.
 */
#include "engine/assets/Polyhedron.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace engine::assets {

namespace {

constexpr float kPi = 3.14159265358979f;
// Below this doubled area a triangle is a sliver left by tapering to a point; drawing it would only add a
// meaningless normal.
constexpr float kDegenerateArea = 1e-10f;

// The result is not unit length; OrientOutward needs only the sign of its dot product.
glm::vec3 FaceNormal(const Polyhedron& p, const std::vector<uint32_t>& face) {
  // Newell's method: robust for polygons that jitter has made slightly non-planar.
  glm::vec3 n(0);
  for (size_t i = 0; i < face.size(); ++i) {
    glm::vec3 a = p.points[face[i]];
    glm::vec3 b = p.points[face[(i + 1) % face.size()]];
    n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  // For a triangle this is exactly cross(b - a, c - a), the front normal of the mesh's winding.
  return n;
}

glm::vec3 FaceCentre(const Polyhedron& p, const std::vector<uint32_t>& face) {
  glm::vec3 c(0);
  for (uint32_t i : face) c += p.points[i];
  return c / static_cast<float>(face.size());
}

}  // namespace

float SeededNoise::Signed() {
  // splitmix64
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fill a double's precision and give [0, 1). Rounding to float can still reach
  // 1, so the range includes its upper end.
  return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53)) * 2.0f - 1.0f;
}

Polyhedron Polyhedron::Box(glm::vec3 size) {
  Polyhedron p;
  glm::vec3 h = size * 0.5f;
  // Bits 0, 1 and 2 of i pick the side on x, y and z: corner 5 is (h.x, -h.y, h.z). Faces must go
  // round their edge, hence 0, 1, 3, 2; the order 0, 1, 2, 3 would cross itself.
  for (int i = 0; i < 8; ++i) {
    p.points.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  }
  p.faces = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  p.OrientOutward(glm::vec3(0));
  return p;
}

Polyhedron Polyhedron::Ring(glm::vec3 size, int sides, bool apex) {
  Polyhedron p;
  sides = std::max(sides, 3);
  glm::vec3 h = size * 0.5f;
  // Half a step of turn puts a flat side, not a corner, towards +z.
  for (int level = 0; level < (apex ? 1 : 2); ++level) {
    float y = level == 0 ? -h.y : h.y;
    for (int i = 0; i < sides; ++i) {
      // Corners lie on the ellipse with half axes h.x and h.z, and flat sides run inside it: with
      // four sides the first corner is at 45 degrees, 0.707 of the way out on both axes.
      float a = (static_cast<float>(i) + 0.5f) * 2.0f * kPi / static_cast<float>(sides);
      p.points.emplace_back(std::sin(a) * h.x, y, std::cos(a) * h.z);
    }
  }
  auto n = static_cast<uint32_t>(sides);
  std::vector<uint32_t> bottom;
  for (uint32_t i = 0; i < n; ++i) bottom.push_back(i);
  p.faces.push_back(bottom);
  if (apex) {
    p.points.emplace_back(0.0f, h.y, 0.0f);
    // The ring took indices 0 to n - 1, so the apex is corner n.
    for (uint32_t i = 0; i < n; ++i) p.faces.push_back({i, (i + 1) % n, n});
  } else {
    std::vector<uint32_t> top;
    for (uint32_t i = 0; i < n; ++i) top.push_back(n + i);
    p.faces.push_back(top);
    // The modulo closes the ring: with six sides the last side face is 5, 0, 6, 11.
    for (uint32_t i = 0; i < n; ++i) p.faces.push_back({i, (i + 1) % n, n + (i + 1) % n, n + i});
  }
  p.OrientOutward(glm::vec3(0));
  return p;
}

Polyhedron Polyhedron::Icosphere(glm::vec3 size, int detail) {
  Polyhedron p;
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  p.points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  p.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (auto& q : p.points) q = glm::normalize(q);
  for (int level = 0; level < detail; ++level) {
    // Two faces share each edge. Keying its midpoint by the sorted pair of ends gives both the
    // same new corner, which keeps the shape closed. The first level goes from 12 corners to 42.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    auto middle = [&](uint32_t a, uint32_t b) {
      auto key = std::minmax(a, b);
      auto [it, added] = middles.try_emplace(key, static_cast<uint32_t>(p.points.size()));
      if (added) p.points.push_back(glm::normalize(p.points[a] + p.points[b]));
      return it->second;
    };
    std::vector<std::vector<uint32_t>> finer;
    for (const auto& f : p.faces) {
      uint32_t ab = middle(f[0], f[1]);
      uint32_t bc = middle(f[1], f[2]);
      uint32_t ca = middle(f[2], f[0]);
      finer.push_back({f[0], ab, ca});
      finer.push_back({f[1], bc, ab});
      finer.push_back({f[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    p.faces = std::move(finer);
  }
  // Scaling waits until here because midpoints are normalized onto the unit sphere.
  for (auto& q : p.points) q *= size * 0.5f;
  p.OrientOutward(glm::vec3(0));
  return p;
}

Polyhedron Polyhedron::Capsule(glm::vec3 size, int sides, int rings) {
  Polyhedron p;
  sides = std::max(sides, 3);
  rings = std::max(rings, 1);
  glm::vec3 h = size * 0.5f;
  // The caps are as tall as the narrower radius, but never taller than half the capsule.
  float cap = std::min({h.x, h.z, h.y});
  // Half sizes (0.5, 1, 0.5) give a cap of 0.5 and a straight half of 0.5. A flat capsule gets 0:
  // its two middle rings coincide, and Flatten drops the empty faces between them.
  float straight = h.y - cap;
  auto n = static_cast<uint32_t>(sides);
  p.points.emplace_back(0.0f, -h.y, 0.0f);
  // Bands from the bottom pole to the top pole; the two innermost bands of each cap bound the straight part.
  for (int end = 0; end < 2; ++end) {
    for (int r = 1; r <= rings; ++r) {
      // k counts steps away from the nearer pole, so y rises throughout: with three rings it runs
      // 1, 2, 3 and then 3, 2, 1.
      int k = end == 0 ? r : rings + 1 - r;
      float polar = static_cast<float>(k) / static_cast<float>(rings) * (kPi / 2.0f);
      float radial = std::sin(polar);
      float y = (end == 0 ? -1.0f : 1.0f) * (straight + std::cos(polar) * cap);
      for (int i = 0; i < sides; ++i) {
        float a = (static_cast<float>(i) + 0.5f) * 2.0f * kPi / static_cast<float>(sides);
        p.points.emplace_back(std::sin(a) * h.x * radial, y, std::cos(a) * h.z * radial);
      }
    }
  }
  auto top = static_cast<uint32_t>(p.points.size());
  p.points.emplace_back(0.0f, h.y, 0.0f);
  // Index of corner i on ring b. The 1 skips the bottom pole, and i wraps: with n = 8, band(1, 8)
  // is 9, the same corner as band(1, 0).
  auto band = [n](int b, uint32_t i) { return 1 + static_cast<uint32_t>(b) * n + i % n; };
  int bands = 2 * rings;
  for (uint32_t i = 0; i < n; ++i) {
    p.faces.push_back({0, band(0, i), band(0, i + 1)});
    p.faces.push_back({top, band(bands - 1, i + 1), band(bands - 1, i)});
    for (int b = 0; b + 1 < bands; ++b) {
      p.faces.push_back({band(b, i), band(b + 1, i), band(b + 1, i + 1), band(b, i + 1)});
    }
  }
  p.OrientOutward(glm::vec3(0));
  return p;
}

Polyhedron Polyhedron::Wedge(glm::vec3 size) {
  Polyhedron p;
  glm::vec3 h = size * 0.5f;
  p.points = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z},
              {h.x, -h.y, h.z},   {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}};
  p.faces = {{0, 1, 3, 2}, {0, 4, 5, 1}, {4, 2, 3, 5}, {0, 2, 4}, {1, 5, 3}};
  // The centre of a ramp is not at the origin: take the mean of its corners, which lies inside.
  glm::vec3 inside(0);
  for (auto& q : p.points) inside += q;
  // The origin would not do as the inside point: the slope's four corners average to exactly the
  // origin, so the test's dot product would be zero.
  p.OrientOutward(inside / 6.0f);
  return p;
}

void Polyhedron::Taper(glm::vec2 topScale, float bottom, float top) {
  float height = top - bottom;
  if (height <= 0) return;
  for (auto& q : points) {
    // Corners outside the range are clamped, not extrapolated. With a top scale of 0.5, a corner
    // halfway up is scaled by 0.75.
    float t = std::clamp((q.y - bottom) / height, 0.0f, 1.0f);
    q.x *= 1.0f + (topScale.x - 1.0f) * t;
    q.z *= 1.0f + (topScale.y - 1.0f) * t;
  }
}

void Polyhedron::Bend(glm::vec2 offset, float bottom, float top) {
  float height = top - bottom;
  if (height <= 0) return;
  for (auto& q : points) {
    // Squaring t moves a corner halfway up by a quarter of the offset. Only corners move, so a
    // curve shows only where a shape has corners between the ends.
    float t = std::clamp((q.y - bottom) / height, 0.0f, 1.0f);
    q.x += offset.x * t * t;
    q.z += offset.y * t * t;
  }
}

void Polyhedron::Jitter(float amount, uint64_t seed) {
  if (amount <= 0) return;
  SeededNoise noise(seed);
  for (auto& q : points) {
    // Three separate statements fix the order of the draws; as arguments of one call their order
    // of evaluation would be unspecified.
    float dx = noise.Signed();
    float dy = noise.Signed();
    float dz = noise.Signed();
    q += glm::vec3(dx, dy, dz) * amount;
  }
}

void Polyhedron::Transform(const glm::mat4& matrix) {
  for (auto& q : points) q = glm::vec3(matrix * glm::vec4(q, 1.0f));
  // A mirroring matrix turns every winding around.
  if (glm::determinant(glm::mat3(matrix)) < 0) {
    for (auto& f : faces) std::reverse(f.begin(), f.end());
  }
}

void Polyhedron::OrientOutward(glm::vec3 inside) {
  for (auto& f : faces) {
    // A zero dot product leaves the face as listed, so `inside` must not lie in the plane of any
    // face.
    if (glm::dot(FaceNormal(*this, f), FaceCentre(*this, f) - inside) < 0) std::reverse(f.begin(), f.end());
  }
}

void Polyhedron::Flatten(render::Mesh& mesh, const std::function<glm::vec4(size_t)>& faceColor) const {
  for (size_t fi = 0; fi < faces.size(); ++fi) {
    const auto& f = faces[fi];
    glm::vec4 color = faceColor(fi);
    // Splits the face into a fan around its first corner, which needs a convex outline: a quad
    // gives (0, 1, 2) and (0, 2, 3).
    for (size_t k = 1; k + 1 < f.size(); ++k) {
      std::array<glm::vec3, 3> corner{points[f[0]], points[f[k]], points[f[k + 1]]};
      glm::vec3 n = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
      float doubledArea = glm::length(n);
      // This also keeps the division below away from zero.
      if (doubledArea < kDegenerateArea) continue;
      n /= doubledArea;
      for (const auto& c : corner) {
        // The index is taken before the position is added and counts what the mesh already holds,
        // so several shapes can be appended to one mesh.
        mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()));
        mesh.positions.push_back(c);
        mesh.normals.push_back(n);
        mesh.colors.push_back(color);
      }
    }
  }
}

}  // namespace engine::assets
