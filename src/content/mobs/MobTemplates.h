// The mobs of the island as templates: each kind's model, state machine, walking agent, body, hit target, attack
// volumes and sounds, tuned from its row of the mob table. MobTypes() is the authored type list of a match.
#pragma once

#include <vector>

#include "combat/mobs/MobType.h"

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

}  // namespace borl::content
