// The ground bosses as templates: Old Boulder, who slams and bowls boulders; Thrag, whose sword sends waves
// along the ground; the Guardian, whose eye burns a beam and whose hands raise spikes, in the colour of its
// shrine; and the goblin Chief, who leaps onto his prey. Each is a mob of the mob table, found there by name,
// with its attack objects, the warnings that show where they land, and the boss bar's mark.
#pragma once

#include <vector>

#include "combat/mobs/MobType.h"
#include "world/WorldTemplate.h"

namespace engine {
class Object;
}

namespace borl {
class ProjectileController;
}

namespace borl::content {

/// The boss rows of the mob table, by the name the shrines and the boss nights look them up by.
inline constexpr const char* kOldBoulder = "Old Boulder";
inline constexpr const char* kThrag = "Thrag";
inline constexpr const char* kGuardian = "Guardian";
inline constexpr const char* kChief = "Chief";

void MakeOldBoulder(engine::Object& root);
void MakeThrag(engine::Object& root);
void MakeGuardian(engine::Object& root);
void MakeChief(engine::Object& root);

/// Gives the boss rows of `types` their templates.
void AssignBossTemplates(std::vector<MobType>& types);
/// The bosses' attack objects under the projectile names of their items, for the projectile spawner.
void AddBossProjectiles(ProjectileController& projectiles);

// The attack objects, each on its own.
void MakeRollingBoulder(engine::Object& root);
void MakeSwordWave(engine::Object& root);
void MakeThrownSword(engine::Object& root);
void MakeGuardianSpikes(engine::Object& root);
void MakeSpikeBurst(engine::Object& root);
void MakeAttackWarning(engine::Object& root);

}  // namespace borl::content
