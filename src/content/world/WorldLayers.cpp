/*
 * Registers the engine's names for the world's layer numbers and narrows what the pickup zone
 * collides with, while compile-time checks keep two of the numbers equal to those that world
 * generation uses.
 */
#include "content/world/WorldLayers.h"

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "world/RaycastLayers.h"

namespace borl {

static_assert(WorldLayers::kIgnoreRaycast == kIgnoreRaycastLayer, "world generation's rays skip this layer");
static_assert(WorldLayers::kWater == kWaterLayer, "world generation's rays pass through the sea");

void WorldLayers::Name() {
  struct Entry {
    int layer;
    const char* name;
  };
  static constexpr Entry kNames[] = {
      {kDefault, "Default"},
      {kIgnoreRaycast, "Ignore Raycast"},
      {kWater, "Water"},
      {kPlayer, "Player"},
      {kEnemy, "Enemy"},
      {kObject, "Object"},
      {kGround, "Ground"},
      {kGroundAndObjectOnly, "GroundAndObjectOnly"},
      {kPickup, "Pickup"},
      {kInteract, "Interact"},
      {kPickupZone, "Pickup Zone"},
  };
  for (const Entry& e : kNames) engine::Layers::SetName(e.layer, e.name);
}

void WorldLayers::SetCollisions() {
  auto& physics = engine::PhysicsWorld::Get();
  for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
    // The loop includes the pickup zone's own layer, so two zones do not meet either; pairs
    // without the zone are left as they were.
    physics.SetLayersCollide(kPickupZone, layer, layer == kPlayer);
  }
}

}  // namespace borl
