#include "content/player/PlayerEffects.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "presentation/effects/DestroyObject.h"

namespace borl::content {
namespace {

// Sandy dust and white bubbles, with some spread between particles.
constexpr glm::vec4 kDust(0.86f, 0.8f, 0.68f, 0.75f);
constexpr glm::vec4 kDustDark(0.72f, 0.66f, 0.55f, 0.6f);
constexpr glm::vec4 kBubble(0.9f, 0.97f, 1.0f, 0.85f);

struct Burst {
  int count;
  glm::vec2 lifetime;
  glm::vec2 speed;
  glm::vec2 size;
  float coneAngle;
  float gravity;
  glm::vec4 colorA;
  glm::vec4 colorB;
};

constexpr Burst kFootstep{4, {0.35f, 0.6f}, {0.6f, 1.4f}, {0.25f, 0.45f}, 70, 0, kDust, kDustDark};
constexpr Burst kLanding{18, {0.5f, 0.9f}, {2.5f, 5.0f}, {0.5f, 0.9f}, 85, 0.1f, kDust, kDustDark};
constexpr Burst kJump{10, {0.4f, 0.7f}, {1.5f, 3.0f}, {0.4f, 0.7f}, 80, 0.05f, kDust, kDustDark};
constexpr Burst kBubbles{8, {0.8f, 1.4f}, {1.0f, 2.5f}, {0.12f, 0.25f}, 30, -0.2f, kBubble, kBubble};

void MakeBurst(engine::Object& root, const Burst& b) {
  auto& particles = root.Add<engine::ParticleSystem>();
  particles.looping = false;
  particles.duration = b.lifetime.y;
  particles.rateOverTime = 0;
  particles.bursts = {{0, b.count}};
  particles.startLifetime = b.lifetime;
  particles.startSpeed = b.speed;
  particles.startSize = b.size;
  particles.startColor = b.colorA;
  particles.startColorB = b.colorB;
  particles.gravity = b.gravity;
  particles.drag = 2;
  particles.shape.angle = b.coneAngle;
  particles.shape.radius = 0.4f;
  particles.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(1, 1, 1, 0));
  particles.sizeOverLife = engine::render::Curve(0.6f, 1.4f);
  // Seconds a burst lasts before its object goes, its longest particle included.
  root.Add<DestroyObject>().time = b.lifetime.y + 0.2f;
}

}  // namespace

void MakeFootstepPuff(engine::Object& root) {
  root.SetName("FootstepFx");
  MakeBurst(root, kFootstep);
}

void MakeLandingDust(engine::Object& root) {
  root.SetName("PlayerSmokeFx");
  MakeBurst(root, kLanding);
}

void MakeJumpDust(engine::Object& root) {
  root.SetName("PlayerJumpSmokeFx");
  MakeBurst(root, kJump);
}

void MakeDrownBubbles(engine::Object& root) {
  root.SetName("DrownParticles");
  MakeBurst(root, kBubbles);
}

}  // namespace borl::content
