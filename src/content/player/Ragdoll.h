// The template of a player's death ragdoll: the castaway model with its armour anchors and hand, set up to
// come apart limb by limb.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

void MakePlayerRagdoll(engine::Object& root);

}  // namespace borl::content
