/*
 * Turns the drawn terrain mesh into navigation input and hands it to the runtime's navigation mesh
 * service. The blocking and the asynchronous build share Geometry(), so both throw before any
 * building starts when the terrain is not drawn.
 */
#include "world/resources/GenerateNavmesh.h"

#include <stdexcept>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "world/terrain/MapDisplay.h"

namespace borl {

engine::NavMeshGeometry GenerateNavmesh::Geometry() const {
  const MapDisplay& display = surface.ground.Get();
  if (!display.terrainMesh) throw std::logic_error("the navigation mesh needs the terrain drawn first");
  const engine::render::Mesh& mesh = *display.terrainMesh;
  const engine::Mat4& toWorld = display.transform().LocalToWorld();
  std::vector<engine::Vec3> world;
  world.reserve(mesh.positions.size());
  // `lowestWalkable` is in world units, so the vertices are transformed before any height is
  // compared.
  for (const auto& p : mesh.positions) world.emplace_back(toWorld * glm::vec4(p, 1.0f));

  // Triangles that lie wholly under the sea floor line are kept as ground nobody walks on.
  std::vector<uint32_t> dry, wet;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // One corner at or above the line keeps the whole triangle walkable: with a limit of 10,
    // corner heights 4, 6 and 10 count as dry, while 4, 6 and 9 count as wet.
    bool under = world[a].y < surface.lowestWalkable && world[b].y < surface.lowestWalkable &&
                 world[c].y < surface.lowestWalkable;
    auto& into = under ? wet : dry;
    into.insert(into.end(), {a, b, c});
  }
  engine::NavMeshGeometry geometry;
  geometry.AddTriangles(world, dry, true);
  geometry.AddTriangles(world, wet, false);
  return geometry;
}

void GenerateNavmesh::GenerateNavMesh() {
  GetObject().GetRuntime().Service<engine::NavMesh>().Build(Geometry(), surface.settings);
}

std::shared_ptr<const engine::NavMeshBuild> GenerateNavmesh::GenerateNavMeshAsync() {
  return GetObject().GetRuntime().Service<engine::NavMesh>().BuildAsync(Geometry(), surface.settings);
}

}  // namespace borl
