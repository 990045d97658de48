/*
 * Fills an empty object with one of the short effects of a player's body: a name, a particle burst
 * taken from the constants below and, for the footstep and the splash, a sound placed in the
 * world. The player templates store these functions in fields such as footstepFx and splashFx
 * rather than calling them. Sound is optional: when the library lacks the clip, the effect keeps
 * its particles and stays silent.
 */
#include "content/player/PlayerEffects.h"

#include "content/effects/ParticleBurst.h"
#include "content/world/WorldLayers.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "presentation/audio/SoundTriggers.h"
#include "presentation/effects/RandomSfx.h"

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
constexpr glm::vec4 kSpray(0.82f, 0.93f, 1.0f, 0.9f);
constexpr glm::vec4 kFoam(1.0f, 1.0f, 1.0f, 0.85f);
constexpr Burst kSplash{26,     {0.5f, 0.9f}, {3.0f, 6.0f}, {0.18f, 0.35f}, 40,   1.2f,
                        kSpray, kFoam,        1.0f,         0.6f,           0.8f, 0.4f};
constexpr Burst kBubbles{8,       {0.8f, 1.4f}, {1.0f, 2.5f}, {0.12f, 0.25f}, 30,   -0.2f,
                         kBubble, kBubble,      kDustDrag,    kDustRadius,    0.6f, 1.4f};

// Steps are heard near by: quiet, and gone within a few strides' distance.
constexpr float kStepVolume = 0.35f;
constexpr float kStepReach = 30;
constexpr float kSplashVolume = 0.8f;
constexpr float kSplashReach = 60;

// Shared by the footstep and the splash. It gives the source no clip and starts nothing, so the
// caller must do both. The reach has to stay above the fixed minimum distance of 2, as 30 and 60
// do.
engine::AudioSource& PlacedSound(engine::Object& root, float volume, float reach) {
  auto& audio = root.Add<engine::AudioSource>();
  audio.placed = true;
  audio.volume = volume;
  audio.minDistance = 2;
  audio.maxDistance = reach;
  return audio;
}

}  // namespace

void MakeFootstepPuff(engine::Object& root) {
  root.SetName("FootstepFx");
  AddBurst(root, kFootstep);
  auto& library = engine::SoundLibrary::Get();
  // The burst is already added, so the puff still shows without a sound. Grass is the required
  // set: without it the wood variants are not looked up either.
  if (!library.HasSound("step_grass")) return;
  auto& sound = root.Add<RandomSfx>();
  // The step chooses its floor's sound before it plays.
  sound.playOnAwake = false;
  sound.source = PlacedSound(root, kStepVolume, kStepReach);
  sound.sounds = library.Variants("step_grass");
  auto& step = root.Add<FootStep>();
  step.randomSfx = sound;
  // The same two layers that both player templates use as their ground, so a step looks for its
  // floor among the surfaces players stand on. Change the masks together.
  step.whatIsGround = engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject);
  if (library.HasSound("step_wood")) step.woodSfx = library.Variants("step_wood");
}

void MakeWaterSplash(engine::Object& root) {
  root.SetName("WaterSplashFx");
  AddBurst(root, kSplash);
  auto& library = engine::SoundLibrary::Get();
  if (!library.HasSound("splash")) return;
  auto& audio = PlacedSound(root, kSplashVolume, kSplashReach);
  audio.clip = library.Sound("splash");
  // No other component triggers the splash, so the source plays its single clip by itself.
  audio.playOnEnable = true;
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
