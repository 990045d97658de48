#include "content/world/WorldLayers.h"

#include "engine/physics/Layers.h"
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
      {kDefault, "Default"}, {kIgnoreRaycast, "Ignore Raycast"},
      {kWater, "Water"},     {kPlayer, "Player"},
      {kEnemy, "Enemy"},     {kObject, "Object"},
      {kGround, "Ground"},   {kGroundAndObjectOnly, "GroundAndObjectOnly"},
      {kPickup, "Pickup"},   {kInteract, "Interact"},
  };
  for (const Entry& e : kNames) engine::Layers::SetName(e.layer, e.name);
}

}  // namespace borl
