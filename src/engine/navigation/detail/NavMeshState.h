// Private to the navigation folder: what the NavMesh service holds.
#pragma once

#include "engine/navigation/detail/AgentCrowd.h"
#include "engine/navigation/detail/NavWorld.h"
#include "engine/navigation/detail/ObstacleCarver.h"

namespace engine::navdetail {

struct NavMeshState {
  NavWorld world;
  AgentCrowd crowd{world};
  ObstacleCarver carver{world};
};

}  // namespace engine::navdetail
