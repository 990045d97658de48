// The powerups on the HUD: the row of owned powerups under the vitals, with its entry template, and the burst
// that marks a pickup in the world.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class PowerupInventory;
}

namespace borl::content {

/// Adds the PowerupUI row under `hud` and gives `inventory` its pickup burst and sound.
void BuildPowerupHud(engine::Object& hud, PowerupInventory& inventory);
/// One entry of the row: the powerup's icon with the number owned in its corner.
void MakePowerupEntry(engine::Object& o);

}  // namespace borl::content
