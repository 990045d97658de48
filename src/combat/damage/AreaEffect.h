// The one-shot area of an on-hit powerup (the hammer's lightning) at the attacker's target: the attacker's own
// copy is armed with the damage and strikes the first hittable thing it touches, then disarms; the copies on
// the other peers only show the effect.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace borl {

class AreaEffect : public engine::Component {
 public:
  int32_t damage = 0;
  std::vector<engine::Ref<engine::Object>> actorsHit;

  /// Arms the effect: its damage, and its trigger switched on.
  void SetDamage(int32_t d);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool spent_ = false;
};

}  // namespace borl
