/*
 * Schedules a single refresh 5 to 15 seconds after creation, which leaves the obstacle enabled and
 * does nothing on an object without one.
 */
#include "world/resources/DelayNavmesh.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/Object.h"

namespace borl {

void DelayNavmesh::OnCreate() {
  Invoke(&DelayNavmesh::Refresh, engine::Random::Global().Range(kShortestDelay, kLongestDelay));
}

void DelayNavmesh::Refresh() {
  if (auto* obstacle = GetObject().Get<engine::NavMeshObstacle>()) {
    obstacle->SetEnabled(false);
    obstacle->SetEnabled(true);
  }
}

}  // namespace borl
