// Turns a dead creature's jointed model into loose physical limbs: every bone below the model's root becomes
// a body with a ball of collision, linked to its parent bone by a cone joint, and the whole is thrown away from
// the killing blow. The limbs fall and tumble on the ground for a while, then vanish. Used by the mobs that fall
// apart and by every player's death ragdoll.
//
// Children tagged "Ignore" (a bone's mesh, an anchor, eyes and hats) stay fixed to their bone.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

namespace borl {

class TestRagdoll : public engine::Component {
 public:
  static constexpr const char* kIgnoreTag = "Ignore";
  static constexpr const char* kRagdollLayer = "GroundAndObjectOnly";
  /// Metres per second at which the limbs leave, away from the blow.
  static constexpr float kThrowSpeed = 8;
  /// Seconds the limbs lie about before they are removed.
  static constexpr float kLifetime = 10;
  static constexpr float kAngularDrag = 1;
  static constexpr float kDrag = 0.2f;

  // --- authored ---
  /// The model's root; when empty, the object's first child when it is created.
  engine::Ref<engine::Object> cow;
  engine::PhysicsMaterial mat;
  /// The radius of each limb's ball, in metres.
  float limbRadius = 0.3f;

  /// Comes apart, thrown along -dir. Nothing when it has come apart already or has no model.
  void MakeRagdoll(glm::vec3 dir);

 protected:
  void OnCreate() override;

 private:
  void Ragdoll(engine::Object& part, glm::vec3 dir);
  engine::Rigidbody& AddComponents(engine::Object& p, engine::Rigidbody* parent, glm::vec3 dir);

  bool made_ = false;
};

}  // namespace borl
