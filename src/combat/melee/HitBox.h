// The hit test of the first-person swing: one sphere sweep along the view at the swing's impact frame. It hits
// every target the sphere meets, nearest first, each further one for half the damage of the one before, and a
// build wall stops the blow unless the blow starts on a wall. The swing clip calls UseHitbox by an event, so this
// sits on the arms' object beside their animator.
//
// The sweep counts what the sphere already overlaps where it starts (a tree right in front of the face), never
// the own body, and never the ground; hits at the same distance are taken in the order of their angle to the view,
// so the one looked at comes first.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class Collider;
struct RaycastHit;
}  // namespace engine

namespace borl {

class Hitable;
class InventoryItem;

class HitBox : public engine::Component {
 public:
  static constexpr float kRadius = 3;
  /// The sweep starts this far ahead of the eye, and reaches this much past the weapon's range.
  static constexpr float kStartAhead = 0.1f;
  static constexpr float kExtraReach = 1.2f;

  // --- authored ---
  engine::Ref<engine::Object> playerCam;
  engine::LayerMask whatIsHittable = engine::kAllLayers;
  ObjectTemplate dirt;
  ObjectTemplate sand;
  /// The held item; the holder sets it as it changes.
  const InventoryItem* heldItem = nullptr;

  /// Targets hit by the current sweep.
  std::vector<engine::Ref<Hitable>> alreadyHit;

  /// One sweep, at the impact frame.
  void UseHitbox();
  /// The sweep's hits in the order they are taken: by distance, then by angle to the view.
  static void SortHits(std::vector<engine::RaycastHit>& hits, glm::vec3 origin, glm::vec3 forward);
  /// Digging feedback where a shovel struck the ground: dirt or sand, and now and then a find.
  void ShovelHitGround(engine::Collider& other);

 protected:
  void OnCreate() override;
};

/// The third-person weapon's hit test: a trigger volume on the held weapon that hits what it touches while the
/// swing's active window is open, each target once per window, at full damage.
class WeaponHitBox : public engine::Component {
 public:
  // --- authored ---
  engine::LayerMask whatIsHittable = engine::kAllLayers;
  ObjectTemplate dirt;
  ObjectTemplate sand;
  /// The body that swings it: never a target of its own weapon.
  engine::Ref<engine::Object> wielder;
  /// The aim point that hit positions are measured from.
  engine::Ref<engine::Object> playerCam;
  const InventoryItem* heldItem = nullptr;

  /// The trigger volume, taken from the same object; enabled only while the window is open.
  engine::Ref<engine::Collider> addDistanceBox;
  std::vector<engine::Ref<Hitable>> alreadyHit;
  bool isCheckHitbox = false;

  /// Opens or closes the swing's window; closing forgets what was hit.
  void SetCheckHitbox(bool isCheck);
  /// Resolves one touched collider.
  void UseHitbox(engine::Collider& hitCollider);
  void ShovelHitGround(engine::Collider& other);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 protected:
  void OnCreate() override;
};

}  // namespace borl
