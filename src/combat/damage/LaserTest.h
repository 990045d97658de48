// A beam from a mob to its target: it reaches out towards the target over a few frames, stops at the first
// thing in its way, and every damageUpdateRate seconds leaves a damage effect where it ends. Each time it is
// switched on it fires for kBeamSeconds; without a target it switches itself off, and it goes out with its mob.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace borl {

class Hitable;
class Mob;

class LaserTest : public engine::Component {
 public:
  /// Seconds a beam fires each time it is switched on.
  static constexpr float kBeamSeconds = 2.1f;
  /// The rate per second at which the beam's end follows the target.
  static constexpr float kFollowRate = 15;
  /// The end stops this far short of what it hits.
  static constexpr float kHitInset = 0.2f;

  // --- authored ---
  /// The beam's core particles, stretched along it, and the swirl around it.
  engine::Ref<engine::ParticleSystem> ps;
  engine::Ref<engine::ParticleSystem> psSwirl;
  engine::Ref<engine::LineRenderer> lr;
  engine::Ref<engine::Object> targetParticles;
  engine::Ref<engine::Object> hitParticles;
  uint32_t whatIsHittable = ~0u;
  /// The mob's own hit target: when it is gone the mob has died.
  engine::Ref<Hitable> hitable;
  float damageUpdateRate = 0.1f;
  /// Carries the damage volume left at the beam's end.
  ObjectTemplate damageFx;
  engine::Ref<engine::Object> sfx;

  // --- state ---
  engine::Ref<Mob> mob;
  engine::Ref<engine::Object> target;
  glm::vec3 currentPos{0};
  bool hitSomething = false;

  void StopLaser();
  void DamageEffect();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  void ShapeBeam(float length);
  glm::vec3 hitNormal_{0, 1, 0};
};

}  // namespace borl
