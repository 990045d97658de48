// A boulder that rolls along the ground in the direction it was thrown, hugging the slopes, with a smaller
// boulder to either side: the first rock splits into a fan of three, each of which rolls on by itself. The
// damage volume rides on the same object; the rock removes itself on its own timer.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class Rigidbody;
}

namespace borl {

class GroundRollAttack : public engine::Component {
 public:
  /// Degrees of yaw between the first rock and each side rock.
  static constexpr float kSideYaw = 25;
  /// The ground is looked for from this far above, this far down.
  static constexpr float kRayAbove = 50;
  static constexpr float kRayLength = 100;

  // --- authored ---
  engine::Ref<engine::Rigidbody> rb;
  /// Units a second along the flat part of its facing.
  float speed = 60;
  engine::LayerMask whatIsGround = engine::kAllLayers;
  /// The visual rock, spun as it rolls.
  engine::Ref<engine::Object> rollRock;
  /// Makes the side rocks.
  ObjectTemplate rollPrefab;
  /// A side rock: it makes no rocks of its own.
  bool child = false;
  /// Degrees a second of spin for each unit of the axis.
  float rollSpeed = 10;

  glm::vec3 rollAxis{0};

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void SpawnSides();
};

/// Holds a body's origin on the ground beneath it: a ray down from `above` over `length`; on a hit the body moves
/// to the hit's height, keeping x and z. Returns whether the ground was found.
bool HoldOnGround(engine::Rigidbody& body, engine::Transform& at, engine::LayerMask ground, float above, float length);

/// A side rock or wave hits as hard as the one it fanned out from (which the spawner scaled by its mob's strength)
/// and spares the same body: each damage volume of `side` takes the damage and the owner of `parent`'s first one.
void InheritDamage(engine::Object& parent, engine::Object& side);

}  // namespace borl
