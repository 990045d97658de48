/*
 * Enters each obstacle in the mesh service's carver when it is enabled and takes it out when
 * disabled.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/detail/NavMeshState.h"

namespace engine {

navdetail::ObstacleCarver* NavMeshObstacle::Carver(bool make) {
  if (!Runtime::Exists()) return nullptr;
  NavMesh* nav = make ? &Runtime::Current().Service<NavMesh>() : Runtime::Current().FindService<NavMesh>();
  return nav != nullptr ? &nav->state_->carver : nullptr;
}

void NavMeshObstacle::OnEnable() {
  Carver(true)->Add(*this);
}

void NavMeshObstacle::OnDisable() {
  // Looks the service up without making it, so disabling does nothing when none exists.
  if (auto* carver = Carver(false)) carver->Remove(*this);
}

}  // namespace engine
