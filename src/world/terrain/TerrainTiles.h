// Draws the terrain in square tiles, each at the level of detail that its distance from the main camera asks
// for, so that the far island costs a few triangles and tiles out of view cost only a box test. A tile keeps one
// mesh per level, made once; choosing a level swaps the mesh. Each tile's edges carry a skirt hanging below
// them, which hides the seams where neighbours of different detail meet, and steep ground is darkened in the
// vertex colours, so that cliffs read as cliffs under flat light.
//
// It sits on the terrain object and takes the same full-detail mesh as the terrain's collider.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Scalar.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
namespace render {
class Mesh;
}
}  // namespace engine

namespace borl {

class TerrainTiles : public engine::Component {
 public:
  struct Level {
    int32_t step;    ///< every step-th vertex of the full mesh, along both directions
    float distance;  ///< world units from the camera to the tile's box, up to which this level draws
  };

  std::shared_ptr<engine::Material> material;
  /// Cells along a tile's side; must be a multiple of every level's step and divide the mesh's cells.
  int32_t tileCells = 30;
  /// Finest first; the last level draws at any distance.
  std::vector<Level> levels{{1, 260.0f}, {2, 640.0f}, {5, 1200.0f}, {10, engine::kInfinity}};
  /// How far the skirts hang below the edges, in the mesh's height units.
  float skirtDepth = 12.0f;
  /// Darkening of vertical ground; flat ground keeps its colour.
  float slopeShade = 0.45f;
  /// Largest brightening or darkening of the broad patches across the ground.
  float patchShade = 0.09f;

  /// Cuts `mesh`, a grid of verticesPerLine x verticesPerLine vertices in rows, into tiles. Throws
  /// std::invalid_argument when the tiles or levels do not fit the grid.
  void SetMesh(const std::shared_ptr<const engine::render::Mesh>& mesh, int32_t verticesPerLine);

  size_t TileCount() const { return tiles_.size(); }
  /// The level tile `index` draws at now, or -1 before the first choice.
  int LevelOf(size_t index) const { return tiles_.at(index).level; }
  /// Chooses every tile's level for a camera at `viewer` (world space).
  void ChooseLevels(engine::Vec3 viewer);

 protected:
  void OnLateUpdate() override;

 private:
  struct Tile {
    engine::Ref<engine::MeshRenderer> renderer;
    std::vector<std::shared_ptr<engine::render::Mesh>> meshes;  // one per level
    engine::Vec3 boxMin{0.0f}, boxMax{0.0f};                    // world box of the finest level
    int level = -1;
  };
  std::vector<Tile> tiles_;
};

}  // namespace borl
