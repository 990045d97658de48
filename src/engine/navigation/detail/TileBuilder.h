// Private to the navigation folder: cuts the world's triangles into square tiles and turns each tile into the
// layers that the tile cache keeps and into the polygons of the mesh. Tiles do not depend on each other, so both
// steps may run for many tiles at once on different threads.
#pragma once

#include <Recast.h>

#include <vector>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/detail/RecastParts.h"

namespace engine::navdetail {

class TileBuilder {
 public:
  TileBuilder(const NavMeshGeometry& geometry, const NavMeshSettings& settings);

  int TilesX() const { return tilesX_; }
  int TilesZ() const { return tilesZ_; }
  int TileCount() const { return tilesX_ * tilesZ_; }
  /// The corner of tile (0, 0) at the lowest height of the geometry.
  Vec3 Origin() const { return origin_; }
  float TileWorldSize() const { return tileWorld_; }

  /// The layers of one tile (x + z * TilesX), each ready for the tile cache. Safe on several threads. Throws
  /// TileBuildFailed when the tile cannot be sampled.
  std::vector<DtBuffer> BuildLayers(int tileIndex) const;
  /// The mesh tile of one layer, empty when the layer holds no polygon; the same data that the tile cache makes
  /// when it rebuilds the layer without obstacles. Safe on several threads. Throws TileBuildFailed when the
  /// layer's polygons cannot be made.
  DtBuffer BuildMeshTile(const DtBuffer& layer, int* polygonCount) const;

  /// Tile cache settings for this grid; the caller sets the tile and obstacle limits.
  dtTileCacheParams CacheParams() const;

 private:
  void BinTriangles();

  const NavMeshGeometry& geometry_;
  NavMeshSettings settings_;
  rcConfig config_{};
  Vec3 origin_{0.0f};
  float tileWorld_ = 0;
  int tilesX_ = 0;
  int tilesZ_ = 0;
  /// The triangles that reach into each tile or its border.
  std::vector<std::vector<int>> bins_;
};

}  // namespace engine::navdetail
