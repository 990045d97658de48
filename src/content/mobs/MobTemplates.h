// The mobs of the island as templates: each kind's model, state machine, walking agent, body, hit target, attack
// volumes and sounds, tuned from its row of the mob table. MobTypes() is the authored type list of a match.
#pragma once

#include <cstdint>
#include <vector>

#include "combat/mobs/MobType.h"
#include "world/WorldTemplate.h"

namespace engine {
class Object;
}

namespace borl::content {

/// Every row of the mob table, in id order, with its template.
std::vector<MobType> MobTypes();

void MakeCow(engine::Object& root);
void MakeGoblin(engine::Object& root);
void MakeWolf(engine::Object& root);
void MakeGoblinThrower(engine::Object& root);
void MakeWasp(engine::Object& root);
void MakeBoar(engine::Object& root);

/// How a mob's one-shot sound carries: full up to `near`, gone at `far`; the sound's object lasts `life` seconds.
struct MobSoundReach {
  float near = 4;
  float far = 80;
  float life = 2.5f;
};
/// A placed, one-shot sound for a mob's steps, cries and blows; silent when the library has no such sound.
ObjectTemplate MobSoundFx(const char* sound, float volume, MobSoundReach reach = {});
/// A melee blow's volume, `radius` wide, open for the frame it lands and a few after, that hurts by `damage`
/// and lifts the player hit by half of `push`; it swishes as it opens.
ObjectTemplate MobBlowFx(const char* name, float radius, float push, int32_t damage);

}  // namespace borl::content
