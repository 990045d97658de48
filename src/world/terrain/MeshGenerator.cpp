/*
 * Turns a height map into a grid of vertices with two triangles per quad, then into an engine
 * mesh. GenerateTerrainMesh sizes a MeshData up front and fills it in row order; CreateMesh copies
 * the arrays out, so the MeshData stays usable afterwards.
 */
#include "world/terrain/MeshGenerator.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/math/Curve.h"
#include "engine/render/Mesh.h"

namespace borl {

MeshData::MeshData(int32_t width, int32_t height) : meshWidth(width), meshHeight(height) {
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  vertices.resize(count);
  uvs.resize(count);
  // Six indices per quad, 6 * (width - 1) * (height - 1): 3 by 3 vertices give 12 * 2 = 24 for
  // four quads.
  triangles.resize((6 * static_cast<size_t>(width) - 6) * (static_cast<size_t>(height) - 1));
}

// Writes into the presized list; one triangle too many makes at() throw.
void MeshData::AddTriangle(int32_t a, int32_t b, int32_t c) {
  triangles.at(static_cast<size_t>(triangleIndex)) = a;
  triangles.at(static_cast<size_t>(triangleIndex) + 1) = b;
  triangles.at(static_cast<size_t>(triangleIndex) + 2) = c;
  triangleIndex += 3;
}

std::shared_ptr<engine::render::Mesh> MeshData::CreateMesh() const {
  auto mesh = std::make_shared<engine::render::Mesh>();
  mesh->positions = vertices;
  mesh->uvs = uvs;
  mesh->indices.assign(triangles.begin(), triangles.end());
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

MeshData MeshGenerator::GenerateTerrainMesh(const HeightMap& heightMap, float heightMultiplier,
                                            const engine::Curve& heightCurve, int32_t levelOfDetail) {
  int32_t w = heightMap.Width();
  int32_t h = heightMap.Height();
  int32_t step = levelOfDetail == 0 ? 1 : 2 * levelOfDetail;
  // A width of 241 at level 2 has step 4 and 240 / 4 + 1 = 61 vertices per line. A negative level
  // gives a negative step and is refused here.
  if (step <= 0 || w < 1 || (w - 1) % step != 0) {
    throw std::invalid_argument(
        fmt::format("level of detail {} does not divide a terrain of {} cells", levelOfDetail, w));
  }
  int32_t verticesPerLine = (w - 1) / step + 1;
  // Both sides come from the width, so the map must be square.
  MeshData data(verticesPerLine, verticesPerLine);
  float halfWidth = static_cast<float>(w - 1) * 0.5f;
  float halfHeight = static_cast<float>(h - 1) * 0.5f;
  int32_t v = 0;
  for (int32_t y = 0; y < h; y += step) {
    for (int32_t x = 0; x < w; x += step) {
      data.vertices.at(static_cast<size_t>(v)) =
          glm::vec3(static_cast<float>(x) - halfWidth, heightCurve.Evaluate(heightMap(x, y)) * heightMultiplier,
                    halfHeight - static_cast<float>(y));
      data.uvs.at(static_cast<size_t>(v)) =
          glm::vec2(static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h));
      // The last row and column start no quad, having no neighbour beyond them, but their vertices
      // still advance v.
      if (y < h - 1 && x < w - 1) {
        data.AddTriangle(v, v + verticesPerLine + 1, v + verticesPerLine);
        data.AddTriangle(v + verticesPerLine + 1, v, v + 1);
      }
      ++v;
    }
  }
  return data;
}

}  // namespace borl
