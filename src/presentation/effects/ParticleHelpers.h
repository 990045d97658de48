// Two helpers of particle effects: one that starts its particles every time its object is switched on (effects
// that clips turn on and off), and one that keeps a world-space emitter turned with a parent it does not hang on.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace borl {

class PlayParticlesOnEnable : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> ps;  // authored

 protected:
  void OnEnable() override;
};

class RotateParticles : public engine::Component {
 public:
  engine::Ref<engine::Object> parent;  // authored

 protected:
  void OnUpdate() override;
};

}  // namespace borl
