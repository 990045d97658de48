/*
 * Emits particles from a shape and moves them until their lifetime runs out. Each frame Simulate
 * first turns the elapsed time into Emit calls, from the rate and from the bursts, then ages and
 * moves the whole list and erases the dead, so a newborn already moves in its first step. Play and
 * Stop only switch the emission; living particles go on either way while the component is updated.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81f;

template <class F>
void ForSelfAndChildren(ParticleSystem& self, bool withChildren, F&& f) {
  if (!withChildren) {
    f(self);
    return;
  }
  for (ParticleSystem* p : self.GetObject().GetAllInChildren<ParticleSystem>(true)) f(*p);
}

}  // namespace

void ParticleSystem::OnEnable() {
  Renderer::Get().Add(*this);
  // Only this system starts here; a child's own playOnAwake decides for the child.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Renderer::Get().Remove(*this);
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::OnUpdate() {
  Simulate(Time::DeltaTime());
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) {
    // A playing system is not restarted; Stop has to come first for the clock to return to zero.
    if (p.playing_) return;
    p.playing_ = true;
    p.clock_ = 0;
    p.emitDebt_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(*this, withChildren, [clear](ParticleSystem& p) {
    p.playing_ = false;
    if (clear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// SpawnOne checks the limit for each particle: with 495 alive of 500, Emit(10) adds 5.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

// Blending from a 0 to 1 draw also accepts equal or reversed ends.
float ParticleSystem::Random(float lo, float hi) {
  std::uniform_real_distribution<float> d(0.0f, 1.0f);
  return lo + (hi - lo) * d(rng_);
}

void ParticleSystem::SpawnOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  Vec3 position{0};
  Vec3 direction{0, 1, 0};
  switch (shape.type) {
    case EmitShape::Point:
      // The small upward push lets a draw of exactly zero be normalised, to straight up.
      direction = glm::normalize(Vec3(Random(-1, 1), Random(-1, 1), Random(-1, 1)) + Vec3(0, 1e-4f, 0));
      break;
    case EmitShape::Sphere:
    case EmitShape::Hemisphere: {
      float z = Random(-1, 1);
      float a = Random(0, kTau);
      float r = std::sqrt(std::max(0.0f, 1 - z * z));
      direction = Vec3(r * std::cos(a), z, r * std::sin(a));
      if (shape.type == EmitShape::Hemisphere) direction.y = std::abs(direction.y);
      // The cube root spreads particles evenly through the volume: half the radius holds an eighth
      // of the ball, and a draw of 0.125 gives 0.5.
      position = direction * shape.radius * std::cbrt(Random(0, 1));
      break;
    }
    case EmitShape::Cone: {
      float a = Random(0, kTau);
      float d = std::sqrt(Random(0, 1));
      position = Vec3(std::cos(a), 0, std::sin(a)) * shape.radius * d;
      // The tilt grows with the distance from the axis: at 25 degrees the rim leans fully and the
      // centre goes straight up. The clamp keeps the tangent finite.
      float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f))) * d;
      direction = glm::normalize(Vec3(std::cos(a) * spread, 1, std::sin(a) * spread));
      break;
    }
    case EmitShape::Box:
      position = Vec3(Random(-0.5f, 0.5f), Random(-0.5f, 0.5f), Random(-0.5f, 0.5f)) * shape.boxSize;
      break;
    case EmitShape::Circle: {
      float a = Random(0, kTau);
      direction = Vec3(std::cos(a), 0, std::sin(a));
      position = direction * shape.radius;
      break;
    }
  }
  Vec3 velocity = direction * Random(startSpeed.x, startSpeed.y);
  if (space == ParticleSpace::World) {
    position = transform().TransformPoint(position);
    velocity = transform().TransformDirection(velocity);
  }
  Particle p;
  p.position = position;
  p.velocity = velocity;
  p.color = glm::mix(startColor, startColorB, Random(0, 1));
  p.size = Random(startSize.x, startSize.y);
  p.rotation = Random(startRotation.x, startRotation.y);
  p.age = 0;
  // The floor keeps the division by lifetime in Simulate from dividing by zero.
  p.lifetime = std::max(Random(startLifetime.x, startLifetime.y), 1e-3f);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Emission: the rate, then every burst whose moment fell in this step, in each cycle the step touched.
  if (playing_) {
    clock_ += dt;
    const float now = clock_ - startDelay;
    const float before = now - dt;
    if (now > 0) {
      const float from = std::max(before, 0.0f);
      const float to = looping ? now : std::min(now, duration);
      if (to > from) {
        // Fractions carry over between steps: at 10 per second and steps of 0.016 s the debt grows
        // by 0.16, and the seventh step, at 1.12, emits one and keeps 0.12.
        emitDebt_ += (to - from) * std::max(rateOverTime, 0.0f);
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
      }
      const float cycle = duration > 0 ? duration : 1.0f;
      const int firstCycle = looping ? static_cast<int>(std::floor(from / cycle)) : 0;
      const int lastCycle = looping ? static_cast<int>(std::floor(now / cycle)) : 0;
      for (int c = firstCycle; c <= lastCycle; ++c) {
        for (const auto& burst : bursts) {
          // The last step may run past the end of the duration, so later bursts are ruled out
          // here.
          if (!looping && burst.time > duration) continue;
          const float at = static_cast<float>(c) * cycle + burst.time;
          // A burst belongs to the step that passes its moment, start excluded and end included,
          // so it does not fire twice. The second case lets a burst at 0 fire in the first step.
          if ((at > before || (before <= 0 && at >= 0)) && at <= now) Emit(burst.count);
        }
      }
      if (!looping && now >= duration) playing_ = false;
    }
  }

  const Vec3 gravityStep = Vec3(0, kGravity * gravity, 0) * dt;
  // Local particles need gravity turned into the emitter's space to fall along the world's down
  // when the object is tilted.
  const Vec3 gravityLocal =
      space == ParticleSpace::World ? gravityStep : transform().InverseTransformDirection(gravityStep);
  // The clamp stops strong drag from reversing the motion: drag 12 over 0.1 s would give -0.2.
  const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + gravityLocal;
    float life = std::min(p.age / p.lifetime, 1.0f);
    // The curve and the added velocity change only the position, so they do not build up in the
    // stored velocity from step to step.
    p.position += (p.velocity * speedOverLife.Evaluate(life) + velocityOverLife) * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
