// Re-arms a standing damage volume (fire breath, spikes) at a fixed rate, so what stays inside is hurt again
// every resetTime seconds, first resetTime seconds after it starts.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class HitboxDamage;

class ContinousHitbox : public engine::Component {
 public:
  engine::Ref<HitboxDamage> hitbox;
  /// Seconds between re-armings.
  float resetTime = 0.1f;

 protected:
  void OnStart() override;

 private:
  void ResetHitbox();
};

}  // namespace borl
