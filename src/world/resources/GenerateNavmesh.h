// The navigation mesh of the island, built once over the finished island while the match loads: from the
// terrain, walkable above the sea. Obstacles placed later cut themselves into it (DelayNavmesh).
#pragma once

#include <memory>

#include "engine/navigation/NavMeshSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class NavMeshBuild;
class NavMeshGeometry;
}  // namespace engine

namespace borl {

class MapDisplay;

/// What the island's navigation mesh is built from and how.
struct NavMeshSurface {
  /// Holds the terrain mesh and the terrain object it is placed by.
  engine::Ref<MapDisplay> ground;
  engine::NavMeshSettings settings;
  /// Ground lower than this (the sea floor) is not walked; world units.
  float lowestWalkable = 0;
};

class GenerateNavmesh : public engine::Component {
 public:
  NavMeshSurface surface;

  /// Builds the mesh now, on every core, and returns when it is in place.
  void GenerateNavMesh();
  /// Starts the build beside the frames; the mesh is in place once the build reads done.
  std::shared_ptr<const engine::NavMeshBuild> GenerateNavMeshAsync();

  /// The triangles of the terrain, those under `lowestWalkable` not walkable. Throws std::logic_error when the
  /// terrain has not been drawn.
  engine::NavMeshGeometry Geometry() const;
};

}  // namespace borl
