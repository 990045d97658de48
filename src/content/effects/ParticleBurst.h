// One burst of particles that plays once where it is placed and then removes its object: the shape shared by
// hit chips, break bursts, dust puffs and bubbles, so each of those is only a row of numbers.
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Material;
class Object;
class ParticleSystem;
}  // namespace engine

namespace borl::content {

struct Burst {
  int count;
  glm::vec2 lifetime;  // seconds
  glm::vec2 speed;     // units a second
  glm::vec2 size;
  float coneAngle;  // degrees
  float gravity;    // times the world's
  glm::vec4 colorA;
  glm::vec4 colorB;
  float drag = 1;         // share of speed lost a second
  float radius = 0.2f;    // of the disc it leaves from
  float sizeAtBirth = 1;  // the size curve over the life, as factors of the start size
  float sizeAtDeath = 0.5f;
};

/// Adds the burst's particle system to `root`, and removes `root` once its longest particle is gone. `sprite` is
/// the particles' material; none draws soft round spots.
engine::ParticleSystem& AddBurst(engine::Object& root, const Burst& burst,
                                 std::shared_ptr<engine::Material> sprite = nullptr);

}  // namespace borl::content
