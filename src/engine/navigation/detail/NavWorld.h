// Private to the navigation folder: the built mesh itself, the tile cache that rebuilds its tiles around
// obstacles, and the lookups that agents, obstacles and queries share.
#pragma once

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/detail/GroundSampler.h"
#include "engine/navigation/detail/RecastParts.h"

namespace engine::navdetail {

/// Thrown inside a build that was asked to stop.
struct BuildCancelled : std::runtime_error {
  BuildCancelled() : std::runtime_error("navigation mesh build cancelled") {}
};

/// What a build reports to, and is stopped by, from another thread. Either may be null.
struct BuildWatch {
  std::atomic<float>* progress = nullptr;  // 0 to 1
  const std::atomic<bool>* cancelled = nullptr;
};

class NavWorld {
 public:
  /// One layer of one tile, with its polygons.
  struct Slot {
    DtBuffer layer;
    DtBuffer tile;
    int polygons = 0;
  };
  /// A mesh built but not yet in use.
  struct Prepared {
    NavMeshSettings settings;
    Vec3 origin{0.0f};
    float tileWorld = 0;
    dtTileCacheParams cacheParams{};
    std::vector<Slot> slots;  // in grid order
    GroundSampler ground;
  };

  /// The slow part of a build, on the settings' threads. Touches nothing shared, so it may run on any thread. A
  /// tile whose layers or polygons cannot be made is logged and left out: the mesh has a hole there.
  static Prepared Prepare(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                          const BuildWatch& watch = {});
  /// Throws std::invalid_argument on settings that cannot be built with.
  static void Validate(const NavMeshSettings& settings);
  /// Puts a prepared mesh in place of whatever was built before.
  void Install(Prepared prepared);
  void Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) { Install(Prepare(geometry, settings)); }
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
  GuardedTileAlloc cacheAlloc_;
  NavMeshPtr mesh_;
  TileCachePtr cache_;
  QueryPtr query_;
  dtQueryFilter filter_;
  float tileWorld_ = 0;
  GroundSampler ground_;
};

}  // namespace engine::navdetail
