// The island of the match scene: the object and zone registries, the terrain generator with its terrain and sea, the
// seeded tints, the grass, the resource root with its generators, and the navigation surface. Building it makes the
// objects; the match's world routine (or IslandGeneration, without a window) then generates the island step by step.
#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class GrassRenderer;
class Object;
}  // namespace engine

namespace borl {

class DrawGrass;
class GenerateAllResources;
class GenerateNavmesh;
class MapGenerator;
class MobZoneManager;
class ResourceManager;
class World;

struct Island {
  engine::Ref<ResourceManager> registry;
  engine::Ref<MobZoneManager> zones;
  engine::Ref<MapGenerator> mapGenerator;
  engine::Ref<World> world;
  /// Inactive until the world routine switches it on.
  engine::Ref<engine::Object> resourceRoot;
  engine::Ref<GenerateAllResources> resources;
  engine::Ref<GenerateNavmesh> navigation;
  engine::Ref<DrawGrass> grass;
};

/// Objects of the scene that the island's parts go onto; each one left out is made as a root of its own.
struct IslandHolders {
  engine::Object* mapGenerator = nullptr;
  engine::Object* navigation = nullptr;
  /// Should be inactive: switching it on runs the generators.
  engine::Object* resourceRoot = nullptr;
};

/// Makes the island's objects in the current scene, tinted by the match seed, which must be set before.
Island BuildIsland(const IslandHolders& holders = {});

}  // namespace borl
