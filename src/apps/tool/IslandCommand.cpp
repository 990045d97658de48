/*
 * Generates one island from a seed and reports on it: the JSON summary goes to standard output,
 * counts and timings to standard error, so that the first can be piped on its own.
 */
#include "apps/tool/IslandCommand.h"

#include <cstdio>
#include <map>
#include <string>

#include <fmt/format.h>

#include "content/world/Island.h"
#include "content/world/IslandGeneration.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "items/chests/ChestManager.h"
#include "world/MatchSeed.h"
#include "world/registry/ResourceManager.h"

namespace borl::tool {

void PrintIsland(int32_t seed) {
  engine::log::SetLevel(engine::LogLevel::Warn);
  engine::Runtime runtime;
  // Set before the island is built and generated, so that both steps run under this seed.
  SetMatchSeed(seed);
  Island island = BuildIsland();
  // The loot chests of structures, caves and camps are filed and filled as in a match.
  engine::Object::Create("ChestManager").Add<ChestManager>();
  runtime.Frame(0);  // the scene's objects are created and started
  IslandTimes times = GenerateIsland(runtime, island);
  std::puts(ToJson(SummariseIsland(island)).c_str());
  // An ordered map, so the kinds print sorted by name.
  std::map<std::string, int> kinds;
  for (const auto& [id, object] : island.registry->list) {
    // Entries whose object is gone stay out of the count.
    if (object) ++kinds[object->Name()];
  }
  std::string counts;
  for (const auto& [kind, count] : kinds) counts += fmt::format(" {} {},", kind, count);
  std::fputs(fmt::format("island {}:{}\n", seed, counts).c_str(), stderr);
  std::fputs(fmt::format("island {}: terrain {:.0f} ms, resources {:.0f} ms, navigation {:.0f} ms, in all {:.0f} ms\n",
                         seed, times.terrainMs, times.resourcesMs, times.navigationMs, times.totalMs)
                 .c_str(),
             stderr);
}

}  // namespace borl::tool
