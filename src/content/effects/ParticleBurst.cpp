/*
 * Turns a row of burst numbers into a particle system that fires once, and puts a removal timer on
 * the same object.
 */
#include "content/effects/ParticleBurst.h"

#include <utility>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "presentation/effects/DestroyObject.h"

namespace borl::content {
namespace {

// Seconds past the longest particle before the burst's object goes.
constexpr float kFadeAfter = 0.2f;

}  // namespace

engine::ParticleSystem& AddBurst(engine::Object& root, const Burst& b, std::shared_ptr<engine::Material> sprite) {
  auto& particles = root.Add<engine::ParticleSystem>();
  particles.looping = false;
  // The longest life doubles as the duration, so the system runs until its last particle ends.
  particles.duration = b.lifetime.y;
  particles.rateOverTime = 0;
  particles.bursts = {{0, b.count}};
  particles.startLifetime = b.lifetime;
  particles.startSpeed = b.speed;
  particles.startSize = b.size;
  particles.startRotation = {0, 360};
  particles.startColor = b.colorA;
  particles.startColorB = b.colorB;
  particles.gravity = b.gravity;
  particles.drag = b.drag;
  particles.shape.angle = b.coneAngle;
  particles.shape.radius = b.radius;
  particles.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(1, 1, 1, 0));
  particles.sizeOverLife = engine::render::Curve(b.sizeAtBirth, b.sizeAtDeath);
  particles.material = std::move(sprite);
  // A burst living up to 1.4 seconds goes at 1.6. The timer takes root with it, so a caller whose
  // object must last longer passes a child.
  root.Add<DestroyObject>().time = b.lifetime.y + kFadeAfter;
  return particles;
}

}  // namespace borl::content
