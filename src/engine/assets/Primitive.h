// One authored part of a model: a primitive shape with its size, place, tapering, bend, jitter and colour.
// Models are composed of these, so that every silhouette is built from a handful of readable lines of data.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/assets/Polyhedron.h"

namespace engine::assets {

enum class Shape { Box, Frustum, Cylinder, Cone, Sphere, Capsule, Wedge, Prism };

/// Which point of the part its position names: the centre, or the middle of its bottom or top face.
enum class Pivot { Centre, Bottom, Top };

struct Primitive {
  Shape shape = Shape::Box;
  glm::vec3 size{1.0f};      // extent in x, y and z before tapering
  glm::vec3 position{0.0f};  // in the space of its bone (of the model when it has no bones)
  glm::vec3 rotation{0.0f};  // Euler degrees
  Pivot pivot = Pivot::Centre;
  glm::vec2 taper{1.0f};    // x and z scale of the top relative to the bottom
  glm::vec2 bend{0.0f};     // x and z offset of the top, reached along a curve
  float jitter = 0.0f;      // largest displacement of a corner on each axis
  uint64_t seed = 0;        // jitter and colour variation
  int sides = 0;            // around y for ring shapes and capsules; 0 takes the shape's own
  int detail = 1;           // subdivisions of a sphere
  glm::vec4 color{1.0f};    // linear RGBA
  float variation = 0.04f;  // largest brightness change between faces
  float shade = 1.0f;       // share of the model's baked darkening this part takes

  /// The shape with every modifier applied, placed in its bone's space.
  Polyhedron Build() const;
  /// The colour of face `face`: `color` varied by the seed.
  glm::vec4 FaceColor(size_t face) const;

  static std::optional<Shape> ParseShape(std::string_view name);
  /// The sides a ring shape or capsule has unless told otherwise, and the taper a frustum starts with.
  static int DefaultSides(Shape shape);
  static glm::vec2 DefaultTaper(Shape shape);
};

}  // namespace engine::assets
