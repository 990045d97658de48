/*
 * Turns triangles into navigation data in two stages that share one tile grid. The constructor
 * converts the settings from world units into cells, lays the grid over the geometry's bounds and
 * sorts triangle indices into a bin per tile. BuildLayers then voxelizes one bin with Recast,
 * filters and erodes the result, and packs each height layer; BuildMeshTile takes one packed layer
 * through regions, contours and polygons to a Detour tile. After construction the builder's
 * members are only read, and each call keeps its working data in locals, so calls for different
 * tiles need no locking.
 */
#include "engine/navigation/detail/TileBuilder.h"

#include <fmt/format.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine::navdetail {
namespace {

/// Cells of margin around each tile beyond the agent's radius, so that walls near a tile's edge are seen from
/// both sides alike.
constexpr int kBorderMargin = 3;

// Releases p when the scope ends, also when an exception leaves BuildLayers halfway. A failed
// allocation leaves p null, which Recast's free functions accept.
template <class T, void (*Free)(T*)>
struct RecastOwned {
  T* p;
  ~RecastOwned() { Free(p); }
};

void FreeSolid(rcHeightfield* p) {
  rcFreeHeightField(p);
}
void FreeCompact(rcCompactHeightfield* p) {
  rcFreeCompactHeightfield(p);
}
void FreeLayers(rcHeightfieldLayerSet* p) {
  rcFreeHeightfieldLayerSet(p);
}

/// Frees what the tile cache's builder allocated for one layer.
struct LayerScratch {
  // Has to outlive this object, because the destructor returns the blocks through it;
  // BuildMeshTile therefore declares its allocator before the scratch.
  dtTileCacheAlloc* alloc;
  dtTileCacheLayer* layer = nullptr;
  dtTileCacheContourSet* contours = nullptr;
  dtTileCachePolyMesh* mesh = nullptr;
  ~LayerScratch() {
    dtFreeTileCacheLayer(alloc, layer);
    dtFreeTileCacheContourSet(alloc, contours);
    dtFreeTileCachePolyMesh(alloc, mesh);
  }
};

}  // namespace

// The geometry is held by reference and read again by BuildLayers, so it must outlive the builder
// and stay unchanged; the settings are copied. BinTriangles comes last because it needs the
// border, the origin and the tile counts.
TileBuilder::TileBuilder(const NavMeshGeometry& geometry, const NavMeshSettings& settings)
    : geometry_(geometry), settings_(settings) {
  const float cs = settings.cellSize;
  const float ch = settings.cellHeight;
  config_.cs = cs;
  config_.ch = ch;
  config_.walkableSlopeAngle = settings.maxSlope;
  // Rounding goes against the agent each time: height and radius up, climb down. With cells 0.25
  // wide and high, a height of 1.8 gives 8 cells, a climb of 0.6 gives 2 and a radius of 0.6 gives
  // 3.
  config_.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
  config_.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
  config_.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
  config_.maxSimplificationError = settings.maxEdgeError;
  config_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config_.tileSize = settings.tileSize;
  // With a radius of 3 cells the border is 6, so a tile of 48 cells is sampled on a 60 by 60 grid.
  config_.borderSize = config_.walkableRadius + kBorderMargin;
  config_.width = settings.tileSize + config_.borderSize * 2;
  config_.height = config_.width;

  tileWorld_ = static_cast<float>(settings.tileSize) * cs;
  origin_ = geometry.BoundsMin();
  Vec3 size = geometry.BoundsMax() - origin_;
  // At least one tile each way, so geometry with no extent along an axis still gets a grid.
  tilesX_ = std::max(1, static_cast<int>(std::ceil(size.x / tileWorld_)));
  tilesZ_ = std::max(1, static_cast<int>(std::ceil(size.z / tileWorld_)));
  BinTriangles();
}

// Lists each triangle in every tile whose bordered square its bounding box touches, so one
// triangle may sit in several bins. With tiles 12 units wide and a border of 1.5, a triangle from
// x = 10 to 11 goes into tile 0 and also tile 1, because 11 + 1.5 passes 12.
void TileBuilder::BinTriangles() {
  bins_.assign(static_cast<size_t>(TileCount()), {});
  const auto& vertices = geometry_.Vertices();
  const auto& indices = geometry_.Indices();
  const float reach = static_cast<float>(config_.borderSize) * config_.cs;
  // Clamping keeps the outer edge in range: a triangle at the upper bound, or pushed past either
  // end by the border, lands in the nearest existing tile.
  auto clampTile = [](float t, int count) { return std::clamp(static_cast<int>(std::floor(t)), 0, count - 1); };
  for (size_t t = 0; t < geometry_.TriangleCount(); ++t) {
    Vec3 a = vertices[indices[t * 3]];
    Vec3 b = vertices[indices[t * 3 + 1]];
    Vec3 c = vertices[indices[t * 3 + 2]];
    Vec3 lo = glm::min(a, glm::min(b, c)) - origin_;
    Vec3 hi = glm::max(a, glm::max(b, c)) - origin_;
    int x0 = clampTile((lo.x - reach) / tileWorld_, tilesX_);
    int x1 = clampTile((hi.x + reach) / tileWorld_, tilesX_);
    int z0 = clampTile((lo.z - reach) / tileWorld_, tilesZ_);
    int z1 = clampTile((hi.z + reach) / tileWorld_, tilesZ_);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x)
        bins_[static_cast<size_t>(x) + static_cast<size_t>(z) * static_cast<size_t>(tilesX_)].push_back(
            static_cast<int>(t));
    }
  }
}

// Height, radius and climb are passed in world units here, while config_ holds them in cells. The
// tile and obstacle limits stay 0.
dtTileCacheParams TileBuilder::CacheParams() const {
  dtTileCacheParams params{};
  params.orig[0] = origin_.x;
  params.orig[1] = origin_.y;
  params.orig[2] = origin_.z;
  params.cs = config_.cs;
  params.ch = config_.ch;
  params.width = settings_.tileSize;
  params.height = settings_.tileSize;
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentClimb;
  params.maxSimplificationError = settings_.maxEdgeError;
  return params;
}

std::vector<DtBuffer> TileBuilder::BuildLayers(int tileIndex) const {
  const auto& bin = bins_[static_cast<size_t>(tileIndex)];
  if (bin.empty()) return {};
  const int tx = tileIndex % tilesX_;
  const int tz = tileIndex / tilesX_;
  const auto& vertices = geometry_.Vertices();
  const auto& indices = geometry_.Indices();
  const auto& walkable = geometry_.Walkable();

  // The tile's own triangles, walkable where the flag and the slope both allow.
  std::vector<int> tris;
  tris.reserve(bin.size() * 3);
  float ymin = FLT_MAX;
  float ymax = -FLT_MAX;
  for (int t : bin) {
    for (int k = 0; k < 3; ++k) {
      uint32_t v = indices[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)];
      tris.push_back(static_cast<int>(v));
      ymin = std::min(ymin, vertices[v].y);
      ymax = std::max(ymax, vertices[v].y);
    }
  }
  const int triCount = static_cast<int>(bin.size());
  const float* verts = &vertices[0].x;
  const int vertCount = static_cast<int>(vertices.size());
  // One entry per triangle of the bin, in bin order. Recast only raises entries whose slope is
  // gentle enough and leaves the others alone, so they must start as not walkable.
  std::vector<unsigned char> areas(bin.size(), RC_NULL_AREA);
  rcContext ctx(false);
  rcMarkWalkableTriangles(&ctx, config_.walkableSlopeAngle, verts, vertCount, tris.data(), triCount, areas.data());
  // Runs after the slope test so that the flag wins. The triangle is still rasterized and so still
  // blocks the space it fills.
  for (size_t i = 0; i < bin.size(); ++i) {
    if (!walkable[static_cast<size_t>(bin[i])]) areas[i] = RC_NULL_AREA;
  }

  rcConfig cfg = config_;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // Tile 1 with a size of 12 and a border of 1.5 covers 10.5 to 25.5 from the origin: 15 units, or
  // 60 cells of 0.25, matching cfg.width.
  cfg.bmin[0] = origin_.x + static_cast<float>(tx) * tileWorld_ - border;
  cfg.bmin[2] = origin_.z + static_cast<float>(tz) * tileWorld_ - border;
  cfg.bmax[0] = origin_.x + static_cast<float>(tx + 1) * tileWorld_ + border;
  cfg.bmax[2] = origin_.z + static_cast<float>(tz + 1) * tileWorld_ + border;
  // Heights are counted from a floor on the same grid of cell heights in every tile, so neighbours agree.
  cfg.bmin[1] = origin_.y + std::floor((ymin - origin_.y) / cfg.ch) * cfg.ch;
  // One cell of headroom, so that a flat tile still has some height.
  cfg.bmax[1] = ymax + cfg.ch;
  // Recast stores span heights in a limited number of bits. This throws invalid_argument, which a
  // handler for TileBuildFailed does not catch.
  if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch >= static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
    throw std::invalid_argument(
        fmt::format("navigation tile ({}, {}) spans {} units of height, too many for cells {} high", tx, tz,
                    cfg.bmax[1] - cfg.bmin[1], cfg.ch));
  }

  RecastOwned<rcHeightfield, FreeSolid> solid{rcAllocHeightfield()};
  if (solid.p == nullptr ||
      !rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rcRasterizeTriangles(&ctx, verts, vertCount, tris.data(), areas.data(), triCount, *solid.p, cfg.walkableClimb)) {
    throw TileBuildFailed(fmt::format("navigation tile ({}, {}): rasterizing failed", tx, tz));
  }
  // The order matters: this filter can make low obstacles walkable again, and the next two then
  // remove ledges and spots without headroom. Run last, it could bring back spans they had
  // rejected.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

  RecastOwned<rcCompactHeightfield, FreeCompact> compact{rcAllocCompactHeightfield()};
  RecastOwned<rcHeightfieldLayerSet, FreeLayers> layerSet{rcAllocHeightfieldLayerSet()};
  // Erosion pulls the walkable area back from walls by the agent's radius, so paths can treat the
  // agent as a point. It needs the border cells, which the layer step then cuts away.
  if (compact.p == nullptr || layerSet.p == nullptr ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *compact.p) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact.p) ||
      !rcBuildHeightfieldLayers(&ctx, *compact.p, cfg.borderSize, cfg.walkableHeight, *layerSet.p)) {
    throw TileBuildFailed(fmt::format("navigation tile ({}, {}): building layers failed", tx, tz));
  }

  std::vector<DtBuffer> out;
  TileCompressor compressor;
  for (int i = 0; i < layerSet.p->nlayers; ++i) {
    const rcHeightfieldLayer& layer = layerSet.p->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's second tile axis is the world's z; miny and maxy below likewise count cells along
    // z.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The header keeps cell counts in single bytes, so the tile size must not exceed 255.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(
            dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size))) {
      throw TileBuildFailed(fmt::format("navigation tile ({}, {}): storing layer {} failed", tx, tz, i));
    }
    // The buffer takes ownership at once, so a later layer that fails frees the ones already
    // stored.
    out.emplace_back(data, size);
  }
  return out;
}

DtBuffer TileBuilder::BuildMeshTile(const DtBuffer& layerData, int* polygonCount) const {
  // The same steps, in the same order, as the tile cache's own rebuild of a tile, minus the obstacles.
  GuardedTileAlloc alloc;
  TileCompressor compressor;
  LayerScratch scratch{&alloc};
  *polygonCount = 0;
  // The stored header comes first and is not packed.
  dtTileCacheLayerHeader stored{};
  // Read only to name the tile in error messages; data shorter than a header leaves the fields at
  // 0.
  if (layerData.Size() >= static_cast<int>(sizeof stored)) std::memcpy(&stored, layerData.Data(), sizeof stored);
  auto failed = [&](const char* what) {
    return TileBuildFailed(
        fmt::format("navigation tile ({}, {}) layer {}: {}", stored.tx, stored.ty, stored.tlayer, what));
  };
  const dtTileCacheParams params = CacheParams();
  const int climbCells = static_cast<int>(params.walkableClimb / params.ch);
  if (dtStatusFailed(
          dtDecompressTileCacheLayer(&alloc, &compressor, layerData.Data(), layerData.Size(), &scratch.layer)) ||
      dtStatusFailed(dtBuildTileCacheRegions(&alloc, *scratch.layer, climbCells))) {
    throw failed("reading its layer failed");
  }
  // The guard is checked when a block is freed, and the region step frees its working tables
  // before it returns, so the answer is known here. Past this point the regions would be built on
  // damaged neighbour lists.
  if (alloc.Overran()) throw failed("a region borders more regions than can be kept");
  scratch.contours = dtAllocTileCacheContourSet(&alloc);
  scratch.mesh = dtAllocTileCachePolyMesh(&alloc);
  if (scratch.contours == nullptr || scratch.mesh == nullptr ||
      dtStatusFailed(dtBuildTileCacheContours(&alloc, *scratch.layer, climbCells, params.maxSimplificationError,
                                              *scratch.contours)) ||
      dtStatusFailed(dtBuildTileCachePolyMesh(&alloc, *scratch.contours, *scratch.mesh))) {
    throw failed("building polygons failed");
  }
  const dtTileCachePolyMesh& mesh = *scratch.mesh;
  // A layer without polygons is a normal result, not a failure: the buffer is empty and the count
  // stays 0.
  if (mesh.npolys == 0) return {};

  const dtTileCacheLayerHeader& header = *scratch.layer->header;
  dtNavMeshCreateParams create{};
  create.verts = mesh.verts;
  create.vertCount = mesh.nverts;
  create.polys = mesh.polys;
  create.polyAreas = mesh.areas;
  create.polyFlags = mesh.flags;
  create.polyCount = mesh.npolys;
  create.nvp = DT_VERTS_PER_POLYGON;
  create.walkableHeight = params.walkableHeight;
  create.walkableRadius = params.walkableRadius;
  create.walkableClimb = params.walkableClimb;
  create.tileX = header.tx;
  create.tileY = header.ty;
  create.tileLayer = header.tlayer;
  create.cs = params.cs;
  create.ch = params.ch;
  // Without the tree, Detour tests the tile's polygons one by one in box queries.
  create.buildBvTree = false;
  dtVcopy(create.bmin, header.bmin);
  dtVcopy(create.bmax, header.bmax);
  // Has to run before packing, which copies the flags; a polygon left at 0 would be missed by
  // queries that include kWalkFlag.
  WalkableFlags flags;
  flags.process(&create, mesh.areas, mesh.flags);

  unsigned char* data = nullptr;
  int size = 0;
  // Packing copies everything into a new block, so the result stays valid after the scratch is
  // freed on return.
  if (!dtCreateNavMeshData(&create, &data, &size)) throw failed("packing failed");
  *polygonCount = mesh.npolys;
  return DtBuffer(data, size);
}

}  // namespace engine::navdetail
