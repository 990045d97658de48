/*
 * Turns the clip messages StompFx and JumpFx into blasts through Raise, which sets each blast's
 * damage and owner while it is being built.
 */
#include "combat/damage/Titan.h"

#include "combat/damage/ImpactDamage.h"
#include "combat/mobs/Mob.h"
#include "engine/scene/Object.h"

namespace borl {

void Titan::OnCreate() {
  if (!m) m = GetObject().Get<Mob>();
  OnMessage("StompFx", &Titan::StompFx);
  OnMessage("JumpFx", &Titan::JumpFx);
}

void Titan::StompFx() {
  Raise(stompAttack);
}

void Titan::JumpFx() {
  Raise(jumpFx);
}

void Titan::Raise(const ObjectTemplate& blast) {
  if (!blast) return;
  engine::Object* at = stompPosition.TryGet();
  glm::vec3 position = at != nullptr ? at->transform().Position() : transform().Position();
  // Without a mob the blast keeps its authored damage. Otherwise the product is cut to a whole
  // number: strength 1.5 on 25 gives 37.
  float strength = m ? m->multiplier : 1.0f;
  engine::Object::Instantiate(
      [&blast, this, strength](engine::Object& o) {
        blast(o);
        // Scaled before the blast starts, when it judges the local player.
        if (auto* impact = o.GetInChildren<ImpactDamage>(true)) {
          impact->baseDamage = static_cast<int32_t>(strength * static_cast<float>(impact->baseDamage));
          impact->owner = GetObject();
        }
      },
      position);
}

}  // namespace borl
