#include "engine/navigation/detail/ObstacleCarver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace engine::navdetail {
namespace {

/// Requests handed to the tile cache in one frame, and tiles it rebuilds in one frame (each takes a tenth of a
/// millisecond or so): a base of many buildings restored at once is carved within a second or two.
constexpr int kRequestsPerFrame = 16;
constexpr int kTilesPerFrame = 16;
/// The tile cache remembers at most eight tile layers that one obstacle touches. An aligned piece at most a tile
/// wide reaches at most four tiles.
constexpr float kAlignedPieceSize = 1.0f;
/// A turned piece touches the square round its diagonal; keeping its half extents below a third of a tile keeps
/// that square within one tile's width, so it reaches at most four tiles.
constexpr float kTurnedPieceHalf = 1.0f / 3.0f;
/// An up axis this close to vertical counts as upright: the box turns only about up.
constexpr float kUprightCos = 0.999f;
/// Moves and resizes smaller than this leave the carved hole as it is.
constexpr float kPositionTolerance = 0.05f;
constexpr float kYawTolerance = 0.01f;
/// Passes through the queue that UpdateObstaclesNow makes at most, so a cache that never settles cannot hang it.
constexpr int kMaxDrainPasses = 100000;

bool Near(Vec3 a, Vec3 b) {
  Vec3 d = glm::abs(a - b);
  return d.x <= kPositionTolerance && d.y <= kPositionTolerance && d.z <= kPositionTolerance;
}

int PieceCount(float length, float most) {
  return std::max(1, static_cast<int>(std::ceil(length / most - 1e-4f)));
}

bool QueueFull(dtStatus status) {
  return (status & DT_BUFFER_TOO_SMALL) != 0;
}

}  // namespace

bool CarvePiece::SameAs(const CarvePiece& other) const {
  return kind == other.kind && Near(a, other.a) && Near(b, other.b) && std::abs(yaw - other.yaw) <= kYawTolerance;
}

std::vector<CarvePiece> PiecesOf(const NavMeshObstacle& obstacle, const NavMeshSettings& settings, float tileWorld) {
  std::vector<CarvePiece> pieces;
  const Transform& t = obstacle.transform();
  const Vec3 scale = glm::abs(t.LossyScale());
  const Vec3 center = t.TransformPoint(obstacle.center);
  const float grow = settings.agentRadius;
  // Ground below the shape within an agent's height has no headroom either.
  const float below = settings.agentHeight;

  if (obstacle.shape == NavObstacleShape::Cylinder) {
    float radius = std::abs(obstacle.radius) * std::max(scale.x, scale.z) + grow;
    float height = std::abs(obstacle.height) * scale.y;
    CarvePiece piece;
    piece.kind = CarvePiece::Cylinder;
    piece.a = Vec3(center.x, center.y - height * 0.5f - below, center.z);
    piece.b = Vec3(radius, height + below, 0.0f);
    pieces.push_back(piece);
    return pieces;
  }

  const Vec3 half = 0.5f * glm::abs(obstacle.size) * scale;
  const Quat rotation = t.Rotation();
  if ((rotation * kUp).y >= kUprightCos) {
    const Vec3 forward = rotation * kForward;
    const float yaw = std::atan2(forward.x, forward.z);
    const Vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    const Vec3 ahead(std::sin(yaw), 0.0f, std::cos(yaw));
    const float bottom = center.y - half.y - below;
    const float top = center.y + half.y;
    const Vec3 grown(half.x + grow, 0.5f * (top - bottom), half.z + grow);
    const float most = 2.0f * kTurnedPieceHalf * tileWorld;
    const int nx = PieceCount(2.0f * grown.x, most);
    const int nz = PieceCount(2.0f * grown.z, most);
    const Vec3 pieceHalf(grown.x / static_cast<float>(nx), grown.y, grown.z / static_cast<float>(nz));
    for (int iz = 0; iz < nz; ++iz) {
      for (int ix = 0; ix < nx; ++ix) {
        float lx = -grown.x + (2.0f * static_cast<float>(ix) + 1.0f) * pieceHalf.x;
        float lz = -grown.z + (2.0f * static_cast<float>(iz) + 1.0f) * pieceHalf.z;
        CarvePiece piece;
        piece.kind = CarvePiece::TurnedBox;
        piece.a = Vec3(center.x, 0.5f * (top + bottom), center.z) + right * lx + ahead * lz;
        piece.b = pieceHalf;
        piece.yaw = yaw;
        pieces.push_back(piece);
      }
    }
    return pieces;
  }

  // A tilted box carves the upright box round it.
  Vec3 lo(1e30f);
  Vec3 hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    Vec3 p = center + rotation * corner;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo -= Vec3(grow, below, grow);
  hi += Vec3(grow, 0.0f, grow);
  const float most = kAlignedPieceSize * tileWorld;
  const int nx = PieceCount(hi.x - lo.x, most);
  const int nz = PieceCount(hi.z - lo.z, most);
  const float sx = (hi.x - lo.x) / static_cast<float>(nx);
  const float sz = (hi.z - lo.z) / static_cast<float>(nz);
  for (int iz = 0; iz < nz; ++iz) {
    for (int ix = 0; ix < nx; ++ix) {
      CarvePiece piece;
      piece.kind = CarvePiece::AlignedBox;
      piece.a = Vec3(lo.x + sx * static_cast<float>(ix), lo.y, lo.z + sz * static_cast<float>(iz));
      piece.b = Vec3(piece.a.x + sx, hi.y, piece.a.z + sz);
      pieces.push_back(piece);
    }
  }
  return pieces;
}

void ObstacleCarver::Add(NavMeshObstacle& obstacle) {
  Record record;
  record.obstacle = &obstacle;
  record.key = &obstacle;
  records_.push_back(std::move(record));
}

void ObstacleCarver::Remove(NavMeshObstacle& obstacle) {
  auto it = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.key == &obstacle; });
  if (it == records_.end()) return;
  orphans_.insert(orphans_.end(), it->live.begin(), it->live.end());
  orphans_.insert(orphans_.end(), it->stale.begin(), it->stale.end());
  records_.erase(it);
}

void ObstacleCarver::MeshReplaced() {
  orphans_.clear();
  for (auto& record : records_) {
    record.live.clear();
    record.stale.clear();
    record.wanted.clear();
    record.added = 0;
    record.fresh = true;
  }
  cacheUpToDate_ = true;
}

void ObstacleCarver::Detect(Record& record) {
  const NavMeshObstacle* obstacle = record.obstacle.TryGet();
  if (obstacle == nullptr) return;
  Seen seen{obstacle->transform().Stamp(),
            obstacle->shape,
            obstacle->center,
            obstacle->size,
            obstacle->radius,
            obstacle->height,
            obstacle->carve};
  if (!record.fresh && seen == record.seen) return;
  record.fresh = false;
  record.seen = seen;
  std::vector<CarvePiece> wanted;
  if (obstacle->carve) wanted = PiecesOf(*obstacle, world_.Settings(), world_.TileWorldSize());
  bool same = wanted.size() == record.wanted.size() && record.stale.empty();
  for (size_t i = 0; same && i < wanted.size(); ++i) same = wanted[i].SameAs(record.wanted[i]);
  if (same) return;
  record.stale.insert(record.stale.end(), record.live.begin(), record.live.end());
  record.live.clear();
  record.wanted = std::move(wanted);
  record.added = 0;
}

bool ObstacleCarver::HasPendingRequests() const {
  if (!orphans_.empty()) return true;
  for (const auto& record : records_) {
    if (!record.stale.empty() || record.added < record.wanted.size()) return true;
  }
  return false;
}

void ObstacleCarver::Submit(int budget) {
  dtTileCache& cache = world_.Cache();
  auto removeAll = [&](std::vector<dtObstacleRef>& refs) {
    while (!refs.empty() && budget > 0) {
      if (QueueFull(cache.removeObstacle(refs.back()))) return false;
      refs.pop_back();
      --budget;
    }
    return refs.empty();
  };
  if (!removeAll(orphans_)) return;
  for (auto& record : records_) {
    if (!removeAll(record.stale)) return;
    while (record.added < record.wanted.size() && budget > 0) {
      const CarvePiece& piece = record.wanted[record.added];
      dtObstacleRef ref = 0;
      dtStatus status = DT_FAILURE;
      switch (piece.kind) {
        case CarvePiece::Cylinder:
          status = cache.addObstacle(Ptr(piece.a), piece.b.x, piece.b.y, &ref);
          break;
        case CarvePiece::TurnedBox:
          status = cache.addBoxObstacle(Ptr(piece.a), Ptr(piece.b), piece.yaw, &ref);
          break;
        case CarvePiece::AlignedBox:
          status = cache.addBoxObstacle(Ptr(piece.a), Ptr(piece.b), &ref);
          break;
      }
      if (QueueFull(status)) return;
      ++record.added;
      --budget;
      if (dtStatusSucceed(status)) {
        record.live.push_back(ref);
      } else if (!record.warnedFull) {
        record.warnedFull = true;
        log::Warn("navigation: no room to carve obstacle '{}' (at most {} obstacles)", record.obstacle->Name(),
                  world_.Settings().maxObstacles);
      }
    }
    if (budget <= 0) return;
  }
}

void ObstacleCarver::Step(bool all) {
  if (!world_.IsBuilt()) return;
  for (auto& record : records_) Detect(record);
  // Each update hands the queued requests to the tiles they touch, or rebuilds one tile.
  const int passes = all ? kMaxDrainPasses : kTilesPerFrame;
  Submit(all ? 1 << 30 : kRequestsPerFrame);
  for (int pass = 0; pass < passes; ++pass) {
    bool upToDate = false;
    world_.Cache().update(0.0f, &world_.Mesh(), &upToDate);
    cacheUpToDate_ = upToDate;
    if (upToDate) {
      if (!all || !HasPendingRequests()) return;
      Submit(1 << 30);
    }
  }
}

bool ObstacleCarver::UpToDate() {
  if (!world_.IsBuilt()) return true;
  for (auto& record : records_) Detect(record);
  return cacheUpToDate_ && !HasPendingRequests();
}

}  // namespace engine::navdetail
