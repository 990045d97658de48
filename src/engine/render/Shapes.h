// Simple meshes made in code: the renderer's sky dome and decal box, water planes, and stand-ins in tests.
// All have clockwise fronts facing outwards (or up, for planes), normals and white vertex colours.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace engine::render {

class Shapes {
 public:
  /// A box of this size centred on the origin, with a face normal per side.
  static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1));
  /// A sphere of this radius from `rings` bands of `segments` quads each.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
  /// A square in the xz plane facing up, `cells` quads on a side.
  static std::shared_ptr<Mesh> Plane(float size = 1.0f, int cells = 1);
  /// A square in the xy plane facing -z (towards a camera that looks along +z).
  static std::shared_ptr<Mesh> Quad(float size = 1.0f);
  /// Three crossed blades, one unit tall, for grass.
  static std::shared_ptr<Mesh> GrassTuft();
};

}  // namespace engine::render
