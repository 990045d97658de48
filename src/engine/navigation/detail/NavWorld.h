// Private to the navigation folder: the built mesh itself, the tile cache that rebuilds its tiles around
// obstacles, and the lookups that agents, obstacles and queries share.
#pragma once

#include <vector>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/detail/GroundSampler.h"
#include "engine/navigation/detail/RecastParts.h"

namespace engine::navdetail {

class NavWorld {
 public:
  /// Replaces whatever was built before.
  void Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
  void Clear();
  bool IsBuilt() const { return mesh_ != nullptr; }

  const NavMeshSettings& Settings() const { return settings_; }
  dtNavMesh& Mesh() const { return *mesh_; }
  dtTileCache& Cache() const { return *cache_; }
  /// For the main thread only: a query keeps its search state between calls.
  dtNavMeshQuery& Query() const { return *query_; }
  const dtQueryFilter& Filter() const { return filter_; }
  float TileWorldSize() const { return tileWorld_; }

  /// The polygon nearest to `position` within `extents` (half a box), and the point on its flat surface; 0 when
  /// none.
  dtPolyRef Nearest(Vec3 position, Vec3 extents, Vec3* nearest) const;
  /// A path of polygons from `start` on `startRef` to `goal` on `goalRef`. When the goal cannot be reached it
  /// ends at the reachable point nearest to the goal and `partial` is set; when it is longer than `maxPolygons`,
  /// only its start is kept and `truncated` is set.
  struct PolygonPath {
    std::vector<dtPolyRef> polygons;  // empty when there is no path at all
    Vec3 end{0.0f};
    bool partial = false;
    bool truncated = false;
  };
  PolygonPath FindPath(dtPolyRef startRef, Vec3 start, dtPolyRef goalRef, Vec3 goal, int maxPolygons) const;

  /// The height of the ground triangles under `position` on polygon `ref`.
  float GroundHeight(dtPolyRef ref, Vec3 position) const;
  /// `position` lifted or lowered onto the ground of polygon `ref`.
  Vec3 OnGround(dtPolyRef ref, Vec3 position) const;

  int TileCount() const;
  int PolygonCount() const;
  std::vector<Vec3> Triangles() const;

 private:
  NavMeshSettings settings_;
  TileCompressor compressor_;
  WalkableFlags meshProcess_;
  dtTileCacheAlloc cacheAlloc_;
  NavMeshPtr mesh_;
  TileCachePtr cache_;
  QueryPtr query_;
  dtQueryFilter filter_;
  float tileWorld_ = 0;
  GroundSampler ground_;
};

}  // namespace engine::navdetail
