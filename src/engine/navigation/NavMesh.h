// The navigation mesh of the current scene: where agents may walk, the queries on it, and the frame step that
// moves agents and carves obstacles into it.
//
// The mesh is tiled. It is built once while a scene loads, from the ground and the static shapes that the game
// hands over, on every core: at once (Build) or beside the frames while a loading screen moves (BuildAsync).
// Obstacles (NavMeshObstacle) cut holes into the built mesh and close them again; agents (NavMeshAgent) walk on
// it. Each frame, after the updates, carved tiles are rebuilt and then every agent moves on scaled time and
// writes its object's transform. A scene unload discards the mesh.
//
//   auto& nav = engine::Runtime::Current().Service<engine::NavMesh>();
//   nav.Build(geometry, settings);
//   engine::NavMeshHit hit = nav.SamplePosition(point, 5.0f);
#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/NavMeshBuild.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/scene/Runtime.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
namespace navdetail {
struct NavMeshState;
}

class NavMesh final : public Module {
 public:
  NavMesh();
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Replaces the mesh with one built from `geometry`, over the geometry's horizontal bounds. Runs on
  /// `settings.threads` threads and returns when done; enabled obstacles are carved and enabled agents placed
  /// before it returns. Throws std::invalid_argument on settings it cannot build with. A tile whose polygons
  /// cannot be made is logged and left out, so the mesh has a hole there rather than no mesh at all.
  void Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
  /// Starts a build like Build on other threads and returns at once; the mesh is put in place, obstacles
  /// carved and agents placed at the start of the first frame after it is done. Settings it cannot build with
  /// are refused at once (std::invalid_argument). A build started before and still running is cancelled.
  std::shared_ptr<const NavMeshBuild> BuildAsync(NavMeshGeometry geometry, const NavMeshSettings& settings);
  /// Discards the mesh, and cancels a build still running; agents leave the mesh.
  void Clear();
  bool IsBuilt() const;
  const NavMeshSettings& Settings() const;

  // --- queries ---
  /// The point of the mesh nearest to `position`, when one lies within `maxDistance`.
  NavMeshHit SamplePosition(Vec3 position, float maxDistance) const;
  /// The shortest path from near `from` to near `to` (each looked for within the search extents). An unreachable
  /// goal gives a partial path to the reachable point nearest to it.
  NavMeshPath CalculatePath(Vec3 from, Vec3 to) const;
  /// Walks along the mesh from near `from` towards `to`; `hit` tells that an edge of the mesh stopped it, and the
  /// position is where it stopped (or the end).
  NavMeshHit Raycast(Vec3 from, Vec3 to) const;

  // --- what was built ---
  int TileCount() const;
  int PolygonCount() const;
  /// Three corners for each triangle of the walkable surface, tile by tile in grid order: for drawing the mesh
  /// and for comparing two builds.
  std::vector<Vec3> Triangles() const;

  // --- obstacles ---
  /// True when every obstacle change, up to now, has been carved into the mesh.
  bool ObstaclesUpToDate();
  /// Carves every pending obstacle change now, rather than spread over the next frames.
  void UpdateObstaclesNow();

  // --- the frame ---
  void OnFrameBegin() override;
  void OnAnimate(float dt) override;
  void OnSceneUnloaded() override;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;

  void CancelBuild();
  /// Carves the obstacles into a mesh just put in place and places the agents on it.
  void MeshInPlace();

  std::unique_ptr<navdetail::NavMeshState> state_;
};

}  // namespace engine
