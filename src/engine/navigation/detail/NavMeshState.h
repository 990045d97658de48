// Private to the navigation folder: what the NavMesh service holds.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/navigation/NavMeshBuild.h"
#include "engine/navigation/detail/AgentCrowd.h"
#include "engine/navigation/detail/NavWorld.h"
#include "engine/navigation/detail/ObstacleCarver.h"

namespace engine::navdetail {

/// A build running on other threads.
struct PendingBuild {
  std::shared_ptr<NavMeshBuild> handle;
  NavMeshGeometry geometry;
  NavMeshSettings settings;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};  // set last by the build's thread
  std::optional<NavWorld::Prepared> result;
  std::string failure;
  std::thread thread;
};

struct NavMeshState {
  NavWorld world;
  AgentCrowd crowd{world};
  ObstacleCarver carver{world};
  std::unique_ptr<PendingBuild> pending;
};

}  // namespace engine::navdetail
