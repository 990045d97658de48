#include "content/player/PlayerEffects.h"

#include "content/effects/ParticleBurst.h"
#include "engine/scene/Object.h"

namespace borl::content {
namespace {

// Sandy dust and white bubbles, with some spread between particles.
constexpr glm::vec4 kDust(0.86f, 0.8f, 0.68f, 0.75f);
constexpr glm::vec4 kDustDark(0.72f, 0.66f, 0.55f, 0.6f);
constexpr glm::vec4 kBubble(0.9f, 0.97f, 1.0f, 0.85f);

// Dust spreads and grows as it settles; bubbles rise.
constexpr float kDustDrag = 2;
constexpr float kDustRadius = 0.4f;
constexpr Burst kFootstep{4,     {0.35f, 0.6f}, {0.6f, 1.4f}, {0.25f, 0.45f}, 70,   0,
                          kDust, kDustDark,     kDustDrag,    kDustRadius,    0.6f, 1.4f};
constexpr Burst kLanding{18,    {0.5f, 0.9f}, {2.5f, 5.0f}, {0.5f, 0.9f}, 85,   0.1f,
                         kDust, kDustDark,    kDustDrag,    kDustRadius,  0.6f, 1.4f};
constexpr Burst kJump{10,    {0.4f, 0.7f}, {1.5f, 3.0f}, {0.4f, 0.7f}, 80,   0.05f,
                      kDust, kDustDark,    kDustDrag,    kDustRadius,  0.6f, 1.4f};
constexpr Burst kBubbles{8,       {0.8f, 1.4f}, {1.0f, 2.5f}, {0.12f, 0.25f}, 30,   -0.2f,
                         kBubble, kBubble,      kDustDrag,    kDustRadius,    0.6f, 1.4f};

}  // namespace

void MakeFootstepPuff(engine::Object& root) {
  root.SetName("FootstepFx");
  AddBurst(root, kFootstep);
}

void MakeLandingDust(engine::Object& root) {
  root.SetName("PlayerSmokeFx");
  AddBurst(root, kLanding);
}

void MakeJumpDust(engine::Object& root) {
  root.SetName("PlayerJumpSmokeFx");
  AddBurst(root, kJump);
}

void MakeDrownBubbles(engine::Object& root) {
  root.SetName("DrownParticles");
  AddBurst(root, kBubbles);
}

}  // namespace borl::content
