#include "engine/navigation/detail/NavWorld.h"

#include <fmt/format.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>

#include "engine/navigation/detail/ParallelFor.h"
#include "engine/navigation/detail/TileBuilder.h"
#include "engine/system/Log.h"

namespace engine::navdetail {
namespace {

/// Nodes that one path search may open: enough to cross the whole island.
constexpr int kSearchNodes = 8192;
/// Polygon references are 32 bits: tile, polygon within the tile, and at least this many bits of salt that tell a
/// rebuilt tile from the one it replaced.
constexpr int kRefBits = 32;
constexpr int kMinSaltBits = 10;
/// A tile at most this size in cells is small enough for the tile cache's byte-sized layer sizes.
constexpr int kMaxTileSize = 255;
/// Polygons may stand this many tiles' widths above or below the ground they cover.
constexpr float kPolygonHeightSlack = 0.25f;
/// Polygons weighed by one nearest-point search.
constexpr int kMaxNearestCandidates = 128;
/// Ground triangles are looked up in squares this many to a tile's side.
constexpr float kGroundBinsPerTile = 4.0f;
/// The parts of a build's progress that sampling the tiles and making their polygons take.
constexpr float kLayersShare = 0.9f;
constexpr float kPolygonsShare = 0.1f;
constexpr int kMinTileSize = 8;
/// The tile cache numbers obstacles in 16 bits.
constexpr int kMaxObstacles = 0xffff;

int Log2Ceil(int n) {
  int bits = 0;
  while ((1 << bits) < n) ++bits;
  return bits;
}

}  // namespace

void NavWorld::Validate(const NavMeshSettings& s) {
  auto require = [](bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(fmt::format("navigation mesh settings: {}", what));
  };
  require(s.agentRadius >= 0, "agent radius below 0");
  require(s.agentHeight > 0, "agent height not above 0");
  require(s.agentClimb >= 0, "agent climb below 0");
  require(s.maxSlope >= 0 && s.maxSlope < 90, "slope outside 0..90 degrees");
  require(s.cellSize > 0 && s.cellHeight > 0, "cell size not above 0");
  require(s.tileSize >= kMinTileSize && s.tileSize <= kMaxTileSize, "tile size outside 8..255 cells");
  require(std::ceil(s.agentHeight / s.cellHeight) >= 3, "agent height under three cell heights");
  require(s.maxEdgeError >= 0, "edge error below 0");
  require(s.threads >= 0, "thread count below 0");
  require(s.searchExtents.x > 0 && s.searchExtents.y > 0 && s.searchExtents.z > 0, "search extents not above 0");
  require(s.maxObstacles >= 1 && s.maxObstacles <= kMaxObstacles, "obstacle limit outside 1..65535");
  require(s.maxAgents >= 1, "agent limit below 1");
  require(s.maxAgentRadius > 0, "largest agent radius not above 0");
}

void NavWorld::Clear() {
  query_.reset();
  cache_.reset();
  mesh_.reset();
  ground_ = GroundSampler();
}

NavWorld::Prepared NavWorld::Prepare(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                                     const BuildWatch& watch) {
  Validate(settings);
  if (geometry.Empty()) throw std::invalid_argument("navigation mesh: no geometry to build from");
  TileBuilder builder(geometry, settings);
  const int threads = ThreadCount(settings.threads);
  const int tileCount = builder.TileCount();
  std::atomic<int> done{0};
  auto tick = [&](float share, float before, int total) {
    if (watch.cancelled != nullptr && watch.cancelled->load()) throw BuildCancelled();
    if (watch.progress != nullptr) {
      *watch.progress = before + share * static_cast<float>(done.fetch_add(1) + 1) / static_cast<float>(total);
    }
  };

  Prepared prepared;
  // The ground lookup does not depend on the tiles: it is made beside them.
  std::exception_ptr groundFailure;
  std::thread groundMaker([&] {
    try {
      prepared.ground = GroundSampler(geometry, settings, builder.TileWorldSize() / kGroundBinsPerTile);
    } catch (...) {
      groundFailure = std::current_exception();
    }
  });
  // Joined on the way out when a tile throws, so the thread never outlives what it writes to.
  struct Joiner {
    std::thread& thread;
    ~Joiner() {
      if (thread.joinable()) thread.join();
    }
  } joinGround{groundMaker};

  // 1. Sample every tile into layers, in parallel. This is most of the work.
  // A tile that fails is told of here, in grid order, rather than from the threads.
  std::vector<std::vector<DtBuffer>> tileLayers(static_cast<size_t>(tileCount));
  std::vector<std::string> tileFailures(static_cast<size_t>(tileCount));
  ParallelFor(tileCount, threads, [&](int i) {
    try {
      tileLayers[static_cast<size_t>(i)] = builder.BuildLayers(i);
    } catch (const TileBuildFailed& e) {
      tileFailures[static_cast<size_t>(i)] = e.what();
    }
    tick(kLayersShare, 0.0f, tileCount);
  });
  for (const auto& failure : tileFailures) {
    if (!failure.empty()) log::Warn("{}; the tile is left out of the mesh", failure);
  }
  std::vector<Slot> slots;
  for (auto& layers : tileLayers) {
    for (auto& layer : layers) slots.push_back(Slot{std::move(layer), {}, 0});
  }

  // 2. Turn every layer into polygons, in parallel.
  done = 0;
  const int slotCount = static_cast<int>(slots.size());
  std::vector<std::string> slotFailures(slots.size());
  ParallelFor(slotCount, threads, [&](int i) {
    auto& slot = slots[static_cast<size_t>(i)];
    try {
      slot.tile = builder.BuildMeshTile(slot.layer, &slot.polygons);
    } catch (const TileBuildFailed& e) {
      slotFailures[static_cast<size_t>(i)] = e.what();
    }
    tick(kPolygonsShare, kLayersShare, slotCount);
  });
  // A failed layer stays out of the tile cache too, so that carving never rebuilds it.
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slotFailures[i].empty()) {
      prepared.slots.push_back(std::move(slots[i]));
    } else {
      log::Warn("{}; the layer is left out of the mesh", slotFailures[i]);
    }
  }

  prepared.settings = settings;
  prepared.origin = builder.Origin();
  prepared.tileWorld = builder.TileWorldSize();
  prepared.cacheParams = builder.CacheParams();
  groundMaker.join();
  if (groundFailure) std::rethrow_exception(groundFailure);
  return prepared;
}

void NavWorld::Install(Prepared prepared) {
  Clear();
  auto& slots = prepared.slots;
  // References are sized for what was built: tile, polygon within the tile, and the salt.
  const int tileBits = Log2Ceil(std::max<int>(1, static_cast<int>(slots.size())));
  const int polyBits = kRefBits - kMinSaltBits - tileBits;
  int mostPolygons = 0;
  for (const auto& slot : slots) mostPolygons = std::max(mostPolygons, slot.polygons);
  if (polyBits <= 0 || mostPolygons > (1 << polyBits)) {
    throw std::invalid_argument(fmt::format(
        "navigation mesh: {} tile layers with up to {} polygons do not fit its references; use larger cells",
        slots.size(), mostPolygons));
  }

  dtNavMeshParams meshParams{};
  meshParams.orig[0] = prepared.origin.x;
  meshParams.orig[1] = prepared.origin.y;
  meshParams.orig[2] = prepared.origin.z;
  meshParams.tileWidth = prepared.tileWorld;
  meshParams.tileHeight = prepared.tileWorld;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << polyBits;
  mesh_.reset(dtAllocNavMesh());
  if (!mesh_ || dtStatusFailed(mesh_->init(&meshParams))) {
    Clear();
    throw std::runtime_error("navigation mesh: could not be set up");
  }

  dtTileCacheParams cacheParams = prepared.cacheParams;
  cacheParams.maxTiles = 1 << tileBits;
  cacheParams.maxObstacles = prepared.settings.maxObstacles;
  cache_.reset(dtAllocTileCache());
  if (!cache_ || dtStatusFailed(cache_->init(&cacheParams, &cacheAlloc_, &compressor_, &meshProcess_))) {
    Clear();
    throw std::runtime_error("navigation mesh: tile cache could not be set up");
  }

  // In grid order, so that every build of the same geometry numbers its polygons alike.
  for (auto& slot : slots) {
    if (dtStatusFailed(cache_->addTile(slot.layer.Data(), slot.layer.Size(), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      Clear();
      throw std::runtime_error("navigation mesh: tile cache refused a layer");
    }
    slot.layer.Release();
    if (slot.tile.Empty()) continue;
    if (dtStatusFailed(mesh_->addTile(slot.tile.Data(), slot.tile.Size(), DT_TILE_FREE_DATA, 0, nullptr))) {
      Clear();
      throw std::runtime_error("navigation mesh: a tile was refused");
    }
    slot.tile.Release();
  }

  query_.reset(dtAllocNavMeshQuery());
  if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kSearchNodes))) {
    Clear();
    throw std::runtime_error("navigation mesh: query could not be set up");
  }
  filter_ = dtQueryFilter();
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
  settings_ = prepared.settings;
  tileWorld_ = prepared.tileWorld;
  ground_ = std::move(prepared.ground);
}

dtPolyRef NavWorld::Nearest(Vec3 position, Vec3 extents, Vec3* nearest) const {
  if (!IsBuilt()) return 0;
  // Polygons are flat between their corners and stand up to a cell above the ground, so the box is searched
  // taller than asked, and candidates are compared by the ground under their nearest point.
  const Vec3 searched(extents.x, extents.y + tileWorld_ * kPolygonHeightSlack, extents.z);
  dtPolyRef candidates[kMaxNearestCandidates];
  int count = 0;
  query_->queryPolygons(Ptr(position), Ptr(searched), &filter_, candidates, &count, kMaxNearestCandidates);
  dtPolyRef best = 0;
  float bestDistance = FLT_MAX;
  Vec3 bestPoint = position;
  for (int i = 0; i < count; ++i) {
    Vec3 point;
    if (dtStatusFailed(query_->closestPointOnPoly(candidates[i], Ptr(position), Ptr(point), nullptr))) continue;
    const Vec3 ground = OnGround(candidates[i], point);
    const Vec3 gap = glm::abs(ground - position);
    if (gap.x > extents.x || gap.y > extents.y || gap.z > extents.z) continue;
    const float distance = glm::dot(gap, gap);
    if (distance < bestDistance) {
      best = candidates[i];
      bestDistance = distance;
      bestPoint = point;
    }
  }
  if (best != 0 && nearest != nullptr) *nearest = bestPoint;
  return best;
}

NavWorld::PolygonPath NavWorld::FindPath(dtPolyRef startRef, Vec3 start, dtPolyRef goalRef, Vec3 goal,
                                         int maxPolygons) const {
  PolygonPath path;
  path.polygons.resize(static_cast<size_t>(maxPolygons));
  int count = 0;
  dtStatus status =
      query_->findPath(startRef, goalRef, Ptr(start), Ptr(goal), &filter_, path.polygons.data(), &count, maxPolygons);
  if (dtStatusFailed(status) || count == 0) {
    path.polygons.clear();
    return path;
  }
  path.polygons.resize(static_cast<size_t>(count));
  if (path.polygons.back() == goalRef) {
    path.end = goal;
    return path;
  }
  if ((status & DT_BUFFER_TOO_SMALL) != 0) {
    path.truncated = true;
    path.end = goal;
    query_->closestPointOnPoly(path.polygons.back(), Ptr(goal), Ptr(path.end), nullptr);
    return path;
  }
  // Short of the goal the search ranks polygons by where it entered them, not by how near they come to the goal.
  // It has closed every polygon it could reach (up to its node limit); the one nearest to the goal is the end.
  path.partial = true;
  dtPolyRef best = path.polygons.back();
  Vec3 bestPoint = goal;
  query_->closestPointOnPoly(best, Ptr(goal), Ptr(bestPoint), nullptr);
  float bestDistance = glm::distance(bestPoint, goal);
  const dtNodePool& pool = *query_->getNodePool();
  for (int i = 1; i <= pool.getNodeCount(); ++i) {
    const dtNode* node = pool.getNodeAtIdx(static_cast<unsigned>(i));
    if (node == nullptr || node->id == 0 || (node->flags & DT_NODE_CLOSED) == 0) continue;
    Vec3 point;
    if (dtStatusFailed(query_->closestPointOnPoly(node->id, Ptr(goal), Ptr(point), nullptr))) continue;
    float distance = glm::distance(point, goal);
    if (distance < bestDistance - 1e-4f) {
      best = node->id;
      bestPoint = point;
      bestDistance = distance;
    }
  }
  if (best != path.polygons.back()) {
    path.polygons.resize(static_cast<size_t>(maxPolygons));
    if (dtStatusFailed(query_->getPathFromDijkstraSearch(best, path.polygons.data(), &count, maxPolygons))) {
      path.polygons.clear();
      return path;
    }
    path.polygons.resize(static_cast<size_t>(count));
  }
  path.end = bestPoint;
  return path;
}

float NavWorld::GroundHeight(dtPolyRef ref, Vec3 position) const {
  float polygonHeight = position.y;
  if (dtStatusFailed(query_->getPolyHeight(ref, Ptr(position), &polygonHeight))) polygonHeight = position.y;
  // The polygons stray from the ground by less than a climb plus the rise of the ground across the largest
  // polygon; a tile is the widest a polygon gets.
  return ground_.Height(position, polygonHeight, settings_.agentClimb + tileWorld_);
}

Vec3 NavWorld::OnGround(dtPolyRef ref, Vec3 position) const {
  position.y = GroundHeight(ref, position);
  return position;
}

int NavWorld::TileCount() const {
  if (!IsBuilt()) return 0;
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile != nullptr && tile->header != nullptr) ++count;
  }
  return count;
}

int NavWorld::PolygonCount() const {
  if (!IsBuilt()) return 0;
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
  }
  return count;
}

std::vector<Vec3> NavWorld::Triangles() const {
  std::vector<Vec3> out;
  if (!IsBuilt()) return out;
  const dtNavMesh& mesh = *mesh_;
  std::vector<const dtMeshTile*> tiles;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile != nullptr && tile->header != nullptr) tiles.push_back(tile);
  }
  // Slots in the mesh depend on the order of rebuilds; the grid position does not.
  std::sort(tiles.begin(), tiles.end(), [](const dtMeshTile* a, const dtMeshTile* b) {
    return std::tie(a->header->y, a->header->x, a->header->layer) <
           std::tie(b->header->y, b->header->x, b->header->layer);
  });
  for (const dtMeshTile* tile : tiles) {
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int t = 0; t < detail.triCount; ++t) {
        const unsigned char* tri = &tile->detailTris[(detail.triBase + static_cast<unsigned>(t)) * 4];
        for (int k = 0; k < 3; ++k) {
          const float* v = tri[k] < poly.vertCount
                               ? &tile->verts[poly.verts[tri[k]] * 3]
                               : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          out.push_back(ToVec(v));
        }
      }
    }
  }
  return out;
}

}  // namespace engine::navdetail
