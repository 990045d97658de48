// A closed shape made of polygons over shared corners: the working form of a model's primitive while it is
// shaped. Corners are shared so that tapering, bending and jitter move every face that meets at a corner and the
// shape stays closed; Flatten then gives each face its own vertices, which is what flat shading needs.
//
// Every face lists its corners clockwise seen from outside (left-handed: x right, y up, z forward), so
// cross(b - a, c - a) of any fan triangle points out of the shape.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine::assets {

class Polyhedron {
 public:
  std::vector<glm::vec3> points;
  std::vector<std::vector<uint32_t>> faces;

  // --- the primitives, centred on the origin, `size` across in x, y and z ---
  static Polyhedron Box(glm::vec3 size);
  /// A prism of `sides` around y; with `apex` the top closes to a point (a pyramid or cone).
  static Polyhedron Ring(glm::vec3 size, int sides, bool apex);
  /// A subdivided icosahedron: 20 faces at detail 0, four times as many for each further level.
  static Polyhedron Icosphere(glm::vec3 size, int detail);
  /// A cylinder with rounded ends of `rings` bands each.
  static Polyhedron Capsule(glm::vec3 size, int sides, int rings);
  /// A ramp: full height at the back (-z), down to nothing at the front (+z).
  static Polyhedron Wedge(glm::vec3 size);

  // --- shaping, along y between `bottom` and `top` ---
  /// Scales x and z from 1 at the bottom to `topScale` at the top.
  void Taper(glm::vec2 topScale, float bottom, float top);
  /// Shifts x and z by up to `offset` at the top, growing with the square of the height: a curve, not a shear.
  void Bend(glm::vec2 offset, float bottom, float top);
  /// Moves each corner by up to `amount` on each axis, the same for the same seed.
  void Jitter(float amount, uint64_t seed);
  void Transform(const glm::mat4& matrix);

  /// Turns every face whose normal points towards `inside` around. The primitives are convex, so their centre
  /// tells inside from outside; call it before shaping.
  void OrientOutward(glm::vec3 inside);

  /// Appends the faces as triangles with unshared vertices, flat normals and `faceColor(faceIndex)`.
  /// Triangles that shaping squeezed to nothing are left out.
  void Flatten(render::Mesh& mesh, const std::function<glm::vec4(size_t face)>& faceColor) const;
};

/// Deterministic numbers from a seed, the same on every machine: jitter and colour variation must not depend on
/// the standard library's generators.
class SeededNoise {
 public:
  explicit SeededNoise(uint64_t seed) : state_(seed) {}
  /// The next number in [-1, 1].
  float Signed();

 private:
  uint64_t state_;
};

}  // namespace engine::assets
