// The terrain mesh from the island's height map: one vertex per map cell at full detail, centred on its
// origin, x growing east and map row y growing south (world -z), each height the curve of the map value times
// the height multiplier. Its collision mesh carries every ray cast of world generation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "world/map/HeightMap.h"

namespace engine {
class Curve;
namespace render {
class Mesh;
}
}  // namespace engine

namespace borl {

class MeshData {
 public:
  MeshData(int32_t meshWidth, int32_t meshHeight);

  std::vector<glm::vec3> vertices;
  /// Three vertex indices per triangle.
  std::vector<int32_t> triangles;
  std::vector<glm::vec2> uvs;
  /// The next free place in `triangles`.
  int32_t triangleIndex = 0;
  /// Vertices along a row and along a column.
  int32_t meshWidth;
  int32_t meshHeight;

  void AddTriangle(int32_t a, int32_t b, int32_t c);
  /// A mesh of these vertices, triangles and coordinates, with its normals.
  std::shared_ptr<engine::render::Mesh> CreateMesh() const;
};

class MeshGenerator {
 public:
  /// Level of detail 0 takes every cell, level n every (2 n)th; the step must divide the map's width - 1.
  /// Throws std::invalid_argument for a level whose step does not.
  static MeshData GenerateTerrainMesh(const HeightMap& heightMap, float heightMultiplier,
                                      const engine::Curve& heightCurve, int32_t levelOfDetail);
};

}  // namespace borl
