// Private to the navigation folder: keeps the tile cache's obstacles in step with the enabled NavMeshObstacle
// components. Each obstacle becomes one or more pieces (a large box is cut so that no piece touches more tiles
// than the cache can track); a change removes the old pieces and adds the new ones, a bounded number a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/detail/NavWorld.h"
#include "engine/scene/Ref.h"

namespace engine::navdetail {

/// One shape handed to the tile cache, already grown by the agent's radius.
struct CarvePiece {
  enum Kind : unsigned char { Cylinder, TurnedBox, AlignedBox };
  Kind kind = Cylinder;
  Vec3 a{0.0f};   ///< cylinder: centre of its base; turned box: centre; aligned box: lowest corner
  Vec3 b{0.0f};   ///< cylinder: (radius, height, 0); turned box: half extents; aligned box: highest corner
  float yaw = 0;  ///< turned box: radians about up
  bool SameAs(const CarvePiece& other) const;
};

/// The pieces that carve `obstacle` into a mesh built with `settings`.
std::vector<CarvePiece> PiecesOf(const NavMeshObstacle& obstacle, const NavMeshSettings& settings, float tileWorld);

class ObstacleCarver {
 public:
  explicit ObstacleCarver(NavWorld& world) : world_(world) {}

  void Add(NavMeshObstacle& obstacle);
  void Remove(NavMeshObstacle& obstacle);
  /// The mesh was built again or cleared: nothing is carved into it yet.
  void MeshReplaced();
  /// Picks up moved and changed obstacles and carves them; `all` finishes every pending change now.
  void Step(bool all);
  /// Also picks up changes made since the last step, which are not carved yet.
  bool UpToDate();

 private:
  /// What the obstacle looked like when its pieces were last made.
  struct Seen {
    uint64_t stamp = 0;
    NavObstacleShape shape = NavObstacleShape::Box;
    Vec3 center{0.0f};
    Vec3 size{0.0f};
    float radius = 0;
    float height = 0;
    bool carve = false;
    bool operator==(const Seen&) const = default;
  };
  struct Record {
    Ref<NavMeshObstacle> obstacle;
    const NavMeshObstacle* key = nullptr;
    Seen seen;
    bool fresh = true;  // pieces not made yet
    std::vector<CarvePiece> wanted;
    size_t added = 0;                  // of `wanted`, the pieces handed to the cache
    std::vector<dtObstacleRef> live;   // in the cache and current
    std::vector<dtObstacleRef> stale;  // in the cache, to be removed
    bool warnedFull = false;
  };

  void Detect(Record& record);
  /// Hands over removals and additions until the cache's queue or this frame's share is full.
  void Submit(int budget);
  bool HasPendingRequests() const;

  NavWorld& world_;
  std::vector<Record> records_;
  std::vector<dtObstacleRef> orphans_;  // pieces of obstacles that are gone
  bool cacheUpToDate_ = true;
};

}  // namespace engine::navdetail
