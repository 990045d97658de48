// A heavy mob's stomp and landing: its clip events raise a blast at its feet, scaled by the mob's strength.
// Every peer raises its own, and each judges only its own player.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class Mob;

class Titan : public engine::Component {
 public:
  /// Templates that carry an ImpactDamage.
  ObjectTemplate stompAttack;
  ObjectTemplate jumpFx;
  /// Where the blasts rise: under the feet.
  engine::Ref<engine::Object> stompPosition;
  engine::Ref<Mob> m;

  void StompFx();
  void JumpFx();

 protected:
  void OnCreate() override;

 private:
  void Raise(const ObjectTemplate& blast);
};

}  // namespace borl
