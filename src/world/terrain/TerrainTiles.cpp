/*
 * Cuts the square terrain mesh into tiles, each built once at every level of detail, and shows one
 * level per tile by its distance from the camera. SetMesh checks its input, shades the vertices,
 * replaces the old tiles and picks the first levels; OnLateUpdate then repeats the pick. Changing
 * level only swaps a ready mesh, so each tile's mesh list must stay in step with the levels list.
 */
#include "world/terrain/TerrainTiles.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/math/PerlinNoise.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace borl {
namespace {

// Patches about eight cells across.
constexpr float kPatchFrequency = 0.12f;

// Borrows the mesh and colours by reference, so it must not outlive the SetMesh call that makes
// it.
struct Grid {
  const engine::render::Mesh& mesh;
  int32_t line;
  const std::vector<glm::vec4>& colours;
  size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * line + x; }
};

// One tile at one level: its vertices in rows, two triangles per quad (clockwise seen from above), then a
// skirt along each of its four edges.
std::shared_ptr<engine::render::Mesh> BuildTile(const Grid& grid, int32_t x0, int32_t y0, int32_t cells, int32_t step,
                                                float skirtDepth) {
  auto mesh = std::make_shared<engine::render::Mesh>();
  // Both edges are included, so neighbouring tiles repeat their shared vertices: 16 cells at step
  // 4 give 5 vertices across.
  int32_t across = cells / step + 1;
  for (int32_t j = 0; j < across; ++j) {
    for (int32_t i = 0; i < across; ++i) {
      size_t from = grid.Index(x0 + i * step, y0 + j * step);
      mesh->positions.push_back(grid.mesh.positions[from]);
      mesh->colors.push_back(grid.colours[from]);
    }
  }
  auto at = [across](int32_t i, int32_t j) { return static_cast<uint32_t>(j * across + i); };
  for (int32_t j = 0; j + 1 < across; ++j) {
    for (int32_t i = 0; i + 1 < across; ++i) {
      uint32_t v = at(i, j);
      uint32_t below = at(i, j + 1);
      mesh->indices.insert(mesh->indices.end(), {v, below + 1, below, below + 1, v, v + 1});
    }
  }
  // Each edge as a walk of vertex positions; the skirt hangs straight down from it. The terrain material
  // draws both sides, so the walk's direction does not matter.
  auto skirt = [&](auto vertexAt) {
    // Neighbours at different steps do not share all their edge vertices, which would leave
    // cracks; the hanging strip covers them. Each segment adds two lowered vertices, base under a
    // and base + 1 under b, in the colours of the edge.
    for (int32_t k = 0; k + 1 < across; ++k) {
      uint32_t a = vertexAt(k);
      uint32_t b = vertexAt(k + 1);
      auto base = static_cast<uint32_t>(mesh->positions.size());
      for (uint32_t top : {a, b}) {
        mesh->positions.push_back(mesh->positions[top] - glm::vec3(0, skirtDepth, 0));
        mesh->colors.push_back(mesh->colors[top]);
      }
      mesh->indices.insert(mesh->indices.end(), {a, b, base + 1, a, base + 1, base});
    }
  };
  int32_t last = across - 1;
  skirt([&](int32_t k) { return at(k, 0); });
  skirt([&](int32_t k) { return at(last, k); });
  skirt([&](int32_t k) { return at(last - k, last); });
  skirt([&](int32_t k) { return at(0, last - k); });
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

// All checks come before the old tiles are destroyed, so a refused mesh or setting leaves the
// shown terrain as it was.
void TerrainTiles::SetMesh(const std::shared_ptr<const engine::render::Mesh>& mesh, int32_t verticesPerLine) {
  if (!mesh || verticesPerLine < 2 ||
      mesh->positions.size() != static_cast<size_t>(verticesPerLine) * static_cast<size_t>(verticesPerLine)) {
    throw std::invalid_argument("the terrain tiles need a square grid of vertices");
  }
  int32_t cells = verticesPerLine - 1;
  if (tileCells <= 0 || cells % tileCells != 0 || levels.empty()) {
    throw std::invalid_argument(fmt::format("tiles of {} cells do not divide a terrain of {}", tileCells, cells));
  }
  for (const Level& level : levels) {
    if (level.step <= 0 || tileCells % level.step != 0) {
      throw std::invalid_argument(fmt::format("a step of {} does not divide a tile of {}", level.step, tileCells));
    }
  }

  // Steepness in the world, where the object's scale stretches the ground horizontally.
  engine::Vec3 scale = transform().LossyScale();
  // Stays white when the mesh does not carry one normal per vertex.
  std::vector<glm::vec4> colours(mesh->positions.size(), glm::vec4(1.0f));
  if (mesh->normals.size() == mesh->positions.size()) {
    for (size_t i = 0; i < colours.size(); ++i) {
      // Normals scale inversely to positions. With a scale of (12, 1, 12), the normal (0.6, 0.8,
      // 0) becomes (0.05, 0.8, 0), whose up part is about 0.998: nearly flat ground.
      engine::Vec3 n = mesh->normals[i] / scale;
      float up = glm::length(n) > 0 ? glm::normalize(n).y : 1.0f;
      // Level ground keeps 1 and a vertical face drops to 1 - slopeShade; with slopeShade 0.5, an
      // up part of 0.8 gives 0.9.
      float shade = 1.0f - slopeShade * (1.0f - std::clamp(up, 0.0f, 1.0f));
      // Broad patches, lighter and darker, so that wide ground of one layer does not read as one flat sheet.
      const engine::Vec3& p = mesh->positions[i];
      // Recentres the noise around zero so patches both lighten and darken: 0.75 becomes 0.5,
      // which at patchShade 0.1 brightens by 5 percent.
      float patch = engine::PerlinNoise(p.x * kPatchFrequency, p.z * kPatchFrequency) * 2.0f - 1.0f;
      shade *= 1.0f + patchShade * patch;
      colours[i] = glm::vec4(shade, shade, shade, 1.0f);
    }
  }

  for (Tile& tile : tiles_) {
    if (tile.renderer) tile.renderer->GetObject().Destroy();
  }
  tiles_.clear();
  Grid grid{*mesh, verticesPerLine, colours};
  int32_t perSide = cells / tileCells;
  for (int32_t ty = 0; ty < perSide; ++ty) {
    for (int32_t tx = 0; tx < perSide; ++tx) {
      Tile tile;
      for (const Level& level : levels) {
        tile.meshes.push_back(BuildTile(grid, tx * tileCells, ty * tileCells, tileCells, level.step, skirtDepth));
      }
      auto& renderer = GetObject().AddChild(fmt::format("Tile {} {}", tx, ty)).Add<engine::MeshRenderer>();
      renderer.SetMaterial(material);
      renderer.castShadows = false;
      // The first level's mesh is set just long enough to measure the tile's world box, which
      // ChooseLevels uses whatever level is shown.
      renderer.mesh = tile.meshes.front();
      engine::render::Bounds box = renderer.WorldBounds();
      tile.boxMin = box.min;
      tile.boxMax = box.max;
      // Must name the same level as the mesh set next, since ChooseLevels leaves a tile alone when
      // its level is unchanged.
      tile.level = static_cast<int>(levels.size()) - 1;
      renderer.mesh = tile.meshes.back();
      tile.renderer = renderer;
      tiles_.push_back(std::move(tile));
    }
  }
  if (engine::Camera* camera = engine::Camera::Main()) ChooseLevels(camera->transform().Position());
}

void TerrainTiles::ChooseLevels(engine::Vec3 viewer) {
  for (Tile& tile : tiles_) {
    if (!tile.renderer) continue;
    // Distance runs to the closest point of the box, so it is 0 for a viewer inside it, and a
    // large tile is not judged by its middle.
    engine::Vec3 nearest = glm::clamp(viewer, tile.boxMin, tile.boxMax);
    float distance = glm::length(nearest - viewer);
    int chosen = static_cast<int>(levels.size()) - 1;
    for (size_t i = 0; i < levels.size(); ++i) {
      // The first level that reaches far enough wins, so levels belong in order of growing
      // distance. With reaches of 100 and 300, a tile 150 away takes the second; one 500 away
      // falls back to the last.
      if (distance <= levels[i].distance) {
        chosen = static_cast<int>(i);
        break;
      }
    }
    if (chosen == tile.level) continue;
    tile.level = chosen;
    tile.renderer->mesh = tile.meshes[static_cast<size_t>(chosen)];
  }
}

// Without a main camera the tiles keep the level they have.
void TerrainTiles::OnLateUpdate() {
  if (engine::Camera* camera = engine::Camera::Main()) ChooseLevels(camera->transform().Position());
}

}  // namespace borl
