/*
 * Turns one authored part into a finished mesh and gives its faces their colours. Build picks a
 * base solid centred on the origin, then tapers, bends and jitters it in that order, and last
 * moves it to its place. A constant table holds the names and defaults by shape; ParseShape reads
 * it by name, the defaults through Info. Nothing is cached, so results follow from the fields
 * alone.
 */
#include "engine/assets/Primitive.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"

namespace engine::assets {

namespace {

struct ShapeInfo {
  std::string_view name;
  Shape shape;
  int sides;
  glm::vec2 taper;
};

constexpr std::array kShapes{
    ShapeInfo{"box", Shape::Box, 4, {1.0f, 1.0f}},           ShapeInfo{"frustum", Shape::Frustum, 4, {0.6f, 0.6f}},
    ShapeInfo{"cylinder", Shape::Cylinder, 8, {1.0f, 1.0f}}, ShapeInfo{"cone", Shape::Cone, 8, {1.0f, 1.0f}},
    ShapeInfo{"sphere", Shape::Sphere, 0, {1.0f, 1.0f}},     ShapeInfo{"capsule", Shape::Capsule, 8, {1.0f, 1.0f}},
    ShapeInfo{"wedge", Shape::Wedge, 4, {1.0f, 1.0f}},       ShapeInfo{"prism", Shape::Prism, 3, {1.0f, 1.0f}},
};

// The search result is dereferenced unchecked, so each Shape enumerator must keep a row in
// kShapes.
const ShapeInfo& Info(Shape shape) {
  return *std::find_if(kShapes.begin(), kShapes.end(), [shape](const ShapeInfo& i) { return i.shape == shape; });
}

// Colour variation draws from its own stream so that changing the jitter does not repaint the part.
constexpr uint64_t kColorStream = 0xC0105EEDull;
// Each channel wanders by this share of the brightness change, which warms some faces and cools others.
constexpr float kHueShare = 0.35f;

}  // namespace

std::optional<Shape> Primitive::ParseShape(std::string_view name) {
  for (const auto& i : kShapes) {
    if (i.name == name) return i.shape;
  }
  return std::nullopt;
}

int Primitive::DefaultSides(Shape shape) {
  return Info(shape).sides;
}

glm::vec2 Primitive::DefaultTaper(Shape shape) {
  return Info(shape).taper;
}

Polyhedron Primitive::Build() const {
  // A sphere's default of 0 is harmless, because its case reads detail instead of around.
  int around = sides > 0 ? sides : DefaultSides(shape);
  Polyhedron p;
  switch (shape) {
    case Shape::Box:
    case Shape::Frustum:
      p = Polyhedron::Box(size);
      break;
    case Shape::Cylinder:
    case Shape::Prism:
      p = Polyhedron::Ring(size, around, false);
      break;
    case Shape::Cone:
      p = Polyhedron::Ring(size, around, true);
      break;
    case Shape::Sphere:
      p = Polyhedron::Icosphere(size, detail);
      break;
    case Shape::Capsule:
      // Rings follow the side count: 8 sides give 2, while 3 would give 0 and are raised to 1.
      p = Polyhedron::Capsule(size, around, std::max(1, around / 4));
      break;
    case Shape::Wedge:
      p = Polyhedron::Wedge(size);
      break;
  }
  float half = size.y * 0.5f;
  p.Taper(taper, -half, half);
  p.Bend(bend, -half, half);
  p.Jitter(jitter, seed);
  float lift = pivot == Pivot::Bottom ? half : pivot == Pivot::Top ? -half : 0.0f;
  // Applied right to left: lift, rotate, move. Lifting first puts the pivot at the origin, so the
  // part turns about it; with size.y 2 and a Bottom pivot the solid rises by 1.
  glm::mat4 place = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(Euler(rotation)) *
                    glm::translate(glm::mat4(1.0f), glm::vec3(0, lift, 0));
  p.Transform(place);
  return p;
}

glm::vec4 Primitive::FaceColor(size_t face) const {
  // Seeding from the face index makes a face's colour independent of the order of calls.
  SeededNoise noise(seed ^ (kColorStream + face * 0x9E3779B97F4A7C15ull));
  float brightness = 1.0f + variation * noise.Signed();
  glm::vec3 rgb = glm::vec3(color) * brightness;
  for (int c = 0; c < 3; ++c) rgb[c] *= 1.0f + variation * kHueShare * noise.Signed();
  return glm::vec4(glm::clamp(rgb, 0.0f, 1.0f), color.a);
}

}  // namespace engine::assets
