// Generates a built island without a window, the way the match's world routine does it, one step a frame: the
// height map and terrain, then the resource root switched on with its two waves, then the navigation mesh. The
// tool and the gallery use it; it measures each step on the wall clock.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace borl {

struct Island;

struct IslandTimes {
  double terrainMs = 0;
  double resourcesMs = 0;
  double navigationMs = 0;
  double totalMs = 0;
};

/// Runs `runtime`'s frames until the island of the match seed stands with its navigation mesh.
IslandTimes GenerateIsland(engine::Runtime& runtime, const Island& island);

/// What a generated island holds, with a digest over every registered id, kind and position, every chest's
/// content and every spawn zone's id, kind and position, so that two peers can compare islands without
/// exchanging them. Where the boat stands and which of its repairs are needed are part of it.
struct IslandSummary {
  uint64_t digest = 0;
  size_t objects = 0;
};

IslandSummary SummariseIsland(const Island& island);
/// One line: {"digest": "...", "objects": n}.
std::string ToJson(const IslandSummary& summary);

}  // namespace borl
