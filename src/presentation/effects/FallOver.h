// A felled tree's trunk: a copy of the tree without colliders that tips over away from the blow, speeding up as
// it goes, lands with a thud and a puff, then sinks into the ground and goes.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace borl {

class FallOver : public engine::Component {
 public:
  // --- tuning ---
  /// Degrees per second squared while it tips, and the angle at which it lies on the ground.
  float angularAcceleration = 260;
  float restAngle = 86;
  /// Seconds it lies before sinking, and the seconds it takes to sink.
  float lieTime = 1.2f;
  float sinkTime = 1.5f;
  /// How deep it sinks, in metres.
  float sinkDepth = 2.5f;

  // --- authored ---
  engine::Ref<engine::AudioSource> thud;
  /// Spawned where the crown lands.
  ObjectTemplate landFx;
  /// Distance from the base to where the crown lands, in metres at scale 1.
  float height = 6;

  /// Takes the position, rotation and scale of the tree it replaces.
  void Copy(const engine::Transform& tree);
  /// Falls away from `dir`, the direction from the hit towards the attacker.
  void SetAwayFrom(glm::vec3 dir);

  float Angle() const { return angle_; }
  bool Landed() const { return landed_; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Land();
  glm::quat standing_{1, 0, 0, 0};
  glm::vec3 base_{0};
  glm::vec3 axis_{1, 0, 0};
  glm::vec3 fallDir_{0, 0, 1};
  float scale_ = 1;
  float angle_ = 0;
  float angularSpeed_ = 0;
  float lying_ = 0;
  bool landed_ = false;
};

}  // namespace borl
