// Another player's avatar on this peer: the castaway body that eases towards the position, yaw and pitch that
// the host relays, and shows that player's hit points, held item, worn armour and shared animations.
//
// The packet handlers only store targets; the easing runs in the physics step (position) and the frame
// (animation, yaw, hp bar, footsteps), and the torso's pitch after the animator has posed the body. A position
// eases by a share of the gap each step, so the avatar never overshoots what was last heard.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class Animator;
class Rigidbody;
class Object;
namespace ui {
class WorldBar;
}
}  // namespace engine

namespace borl {

class OnlinePlayer : public engine::Component {
 public:
  /// The shared animations of client packet 15 and host packet 23.
  enum class SharedAnimation : int32_t { Attack = 0, Eat = 1, Charge = 2 };
  static constexpr int32_t kNoItem = -1;
  static constexpr int kArmorSlots = 4;
  /// Footstep puffs and jump smoke only within this distance of the local player, in metres.
  static constexpr float kEffectDistance = 30;
  /// DistToPlayer without a local body.
  static constexpr float kNoLocalPlayer = 1000;

  // --- authored ---
  float moveSpeed = 15;      // per second: the share of the gap closed in one second of steps
  float rotationSpeed = 13;  // per second, for yaw and pitch
  uint32_t whatIsGround = ~0u;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> rb;
  /// The hand's holder of the item model.
  engine::Ref<engine::Object> weapon;
  /// The torso bone that takes the pitch.
  engine::Ref<engine::Object> upperBody;
  /// The bar over the head, filled to the eased hp share.
  engine::Ref<engine::ui::WorldBar> hpBar;
  /// Anchors of the armour pieces by slot (helmet, chest, legs, boots).
  std::array<engine::Ref<engine::Object>, kArmorSlots> armor;
  ObjectTemplate footstepFx;
  ObjectTemplate smokeFx;
  engine::Ref<engine::Object> jumpSmokeFxPos;

  // --- state ---
  glm::vec3 desiredPos{0};
  float orientationY = 0;  // degrees
  float orientationX = 0;  // degrees
  float hpRatio = 1;
  /// The hp bar's shown fill, easing towards hpRatio.
  float hpBarFill = 1;
  int32_t currentWeaponId = kNoItem;
  /// The item shown on each armour slot, -1 for none.
  std::array<int32_t, kArmorSlots> armorIds{kNoItem, kNoItem, kNoItem, kNoItem};
  bool grounded = true;
  float speed = 0;
  float fallSpeed = 0;
  float currentTorsoRotation = 0;
  float distance = 0;

  /// Shows the item's model in the hand and sets its attack rate; -1 or an unknown item empties the hand.
  void UpdateWeapon(int32_t objectID);
  /// Attack plays the swing; Eat and Charge start with `b` set and end with it clear (a charge ends in the
  /// shot). Other numbers are ignored.
  void NewAnimation(int32_t animation, bool b);
  /// Shows item `itemId` on armour slot `armorSlot`; -1 hides the slot. A slot outside 0-3 changes nothing.
  void SetArmor(int32_t armorSlot, int32_t itemId);
  /// Whether armour slot `armorSlot` shows a piece.
  bool ShowsArmor(int32_t armorSlot) const;
  float DistToPlayer() const;
  void SpawnSmoke();

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  glm::vec3 Velocity() const;
  void Animate();
  void Footsteps();
  bool UnderWater() const;
};

}  // namespace borl
