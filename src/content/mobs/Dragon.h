// The dragon as a template: the flying boss of the boat's ending, a mob of the mob table found there by name.
// It carries its rig and flight clips, the fire breath steered by its neck, the fireball launcher of its flight,
// the rain it calls down, its bite, wing beats and roar, and the boss bar's mark. Its fireball is a projectile
// of the item table, flown by the projectile spawner under the item's projectile name.
#pragma once

#include <vector>

#include "combat/mobs/MobType.h"

namespace engine {
class Object;
}

namespace borl {
class ProjectileController;
}

namespace borl::content {

/// The dragon's row of the mob table.
inline constexpr const char* kDragon = "Dragon";

void MakeDragon(engine::Object& root);
/// A fireball in flight, with the warning where it will land and the blast where it does.
void MakeFireball(engine::Object& root);
/// The breath of fire that the breath clip lights at the mouth, with its hit volume.
void MakeDragonBreath(engine::Object& root);

/// Gives the dragon's row of `types` its template.
void AssignDragonTemplate(std::vector<MobType>& types);
/// The fireball under the projectile name of its item, for the projectile spawner.
void AddDragonProjectiles(ProjectileController& projectiles);

}  // namespace borl::content
