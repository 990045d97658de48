// Particles: emitted over time and in bursts from a shape, they fly, fall, change colour, size and velocity
// over their life and are drawn as camera-facing quads. World-space particles stay where they were emitted
// when the emitter moves; local-space ones move with it. Playing starts with the object when `playOnAwake`,
// and Play, Stop and Clear act on the children's systems too unless told otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;

enum class ParticleSpace { Local, World };
enum class EmitShape {
  Point,
  Sphere,      ///< from inside a ball of `radius`, outwards
  Hemisphere,  ///< the upper half of that ball (local +y)
  Cone,        ///< from a disc of `radius`, along local +y, spread by `angle`
  Box,         ///< from inside `boxSize`, along local +y
  Circle,      ///< from a ring of `radius` in the local xz plane, outwards
};

struct ParticleBurst {
  float time = 0;  ///< seconds into each cycle
  int count = 10;
};

class ParticleSystem : public Component {
 public:
  // --- main ---
  float duration = 1.0f;  ///< seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  Vec2 startLifetime{1.0f, 1.0f};  ///< a random value in the range, seconds
  Vec2 startSpeed{2.0f, 2.0f};
  Vec2 startSize{0.5f, 0.5f};
  Vec2 startRotation{0, 0};  ///< degrees
  Vec4 startColor{1.0f};
  Vec4 startColorB{1.0f};  ///< each particle takes a random blend of the two start colours
  float gravity = 0;       ///< times the world's gravity
  float drag = 0;          ///< share of speed lost per second
  ParticleSpace space = ParticleSpace::World;
  int maxParticles = 500;

  // --- emission ---
  float rateOverTime = 10.0f;  ///< particles per second while playing
  std::vector<ParticleBurst> bursts;

  // --- shape ---
  struct Shape {
    EmitShape type = EmitShape::Cone;
    float radius = 0.3f;
    float angle = 25.0f;  ///< cone spread, degrees
    Vec3 boxSize{1.0f};
  } shape;

  // --- over the particle's life (0 at birth, 1 at death) ---
  render::Gradient colorOverLife;  ///< multiplies the start colour
  render::Curve sizeOverLife;      ///< multiplies the start size
  render::Curve speedOverLife;     ///< multiplies the velocity it was born with
  Vec3 velocityOverLife{0};        ///< added, in the simulation space, units per second

  /// null: soft round spots blended by alpha.
  std::shared_ptr<Material> material;

  void Play(bool withChildren = true);
  /// Stops emitting; living particles finish their lives unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  /// Emits `count` particles at once, playing or not.
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  size_t ParticleCount() const { return particles_.size(); }

  struct Particle {
    Vec3 position;
    Vec3 velocity;  // as born, before the speed curve
    Vec4 color;
    float size;
    float rotation;  // degrees
    float age;
    float lifetime;
  };
  const std::vector<Particle>& Particles() const { return particles_; }
  /// Advances by `dt` seconds; the component does this each frame on scaled time.
  void Simulate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void SpawnOne();
  float Random(float lo, float hi);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float clock_ = 0;  // seconds since Play, the delay included
  float emitDebt_ = 0;
  std::minstd_rand rng_{0x5eed};
};

}  // namespace engine
