// The local player's body: a rigid body pushed by forces once per physics step from the input read once per
// frame. It walks and sprints under a speed cap, brakes by counter-forces (the capsule itself has no
// friction), jumps with air jumps and a cooldown, keeps its ground, slope and steep-slope contact state, falls
// with extra gravity, slows in shallow water and swims below the sea. In the third-person view it also turns
// the body towards the stick and feeds the animator.
//
// The force formulas use the physics step length kStep as a constant, so the feel does not change with the
// frame rate. One instance per match, on the local player's template.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace borl {

class InventoryItem;
class PlayerStatus;
class RandomSfx;
class WeaponHitBox;

class PlayerMovement : public engine::Component {
 public:
  using Template = std::function<void(engine::Object&)>;

  static inline engine::Ref<PlayerMovement> Instance;
  /// The step length written into the force formulas, in seconds.
  static constexpr float kStep = 0.02f;
  /// The local player's eye, which world markers measure from: the camera under the rig, or the rig itself;
  /// nullptr without a local player.
  static engine::Object* LocalEye();

  // --- authored ---
  /// The camera rig: its forward and right axes direct the input forces, its yaw is the look yaw.
  engine::Ref<engine::Object> playerCam;
  /// The body's yaw reference for braking and the look-relative velocity.
  engine::Ref<engine::Object> orientation;
  uint32_t whatIsGround = ~0u;
  Template footstepFx;
  Template playerSmokeFx;
  Template playerJumpSmokeFx;
  /// The feet of the third-person body.
  engine::Ref<engine::Object> jumpSmokeFxPos;

  // --- found on the object ---
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<PlayerStatus> playerStatus;
  glm::vec3 playerScale{1};
  engine::Ref<engine::Collider> playerCollider;

  // --- tuning ---
  float extraGravity = 50;
  float moveSpeed = 3500;
  float maxWalkSpeed = 6.5f;
  float maxRunSpeed = 13;
  float maxSpeed = 6.5f;
  float swimSpeed = 50;
  glm::vec3 crouchScale{1, 1.05f, 1};
  float slideForce = 800;
  float slideCounterMovement = 0.12f;
  float jumpForce = 12;
  float jumpCooldown = 0.25f;
  int jumpCounterResetTime = 10;
  float counterMovement = 0.1f;
  float threshold = 0.01f;
  float maxSlopeAngle = 50;
  /// Physics steps without a floor (or steep) contact before that contact state is dropped.
  float delay = 5;
  float rotationSpeed = 20;

  // --- run-time state ---
  float x = 0;
  float y = 0;
  bool jumping = false;
  bool sprinting = false;
  bool crouching = false;
  bool grounded = false;
  bool surfing = false;
  bool onRamp = false;
  glm::vec3 normalVector{0, 1, 0};
  bool readyToJump = true;
  int jumps = 1;
  /// Physics steps since the last jump; a body that never jumped counts as long past one, so the ramp hold
  /// keeps it on a slope from its first step.
  int resetJumpCounter = std::numeric_limits<int>::max() / 2;
  int readyToCounterX = 0;
  int readyToCounterY = 0;
  bool cancellingGrounded = false;
  bool cancellingSurf = false;
  int groundCancel = 0;
  int surfCancel = 0;
  bool sliding = false;
  bool pushed = false;
  float fallSpeed = 0;
  float distance = 0;
  float speed = 0;
  float orientationAngleY = 0;
  bool dead = false;

  // --- the held item in the third-person view (PlayerMovementWeapons.cpp) ---
  /// The object in the body's hand that carries the held item's model and the weapon's hit box.
  engine::Ref<engine::Object> Weapon;
  engine::Ref<WeaponHitBox> weaponHitbox;
  /// One anchor per armour slot, in slot order, that carries the worn piece's model.
  std::vector<engine::Ref<engine::Object>> armor;
  uint32_t whatIsHittable = ~0u;
  int32_t currentWeaponId = -1;
  const InventoryItem* currentItem = nullptr;
  engine::Ref<RandomSfx> swingSfx;
  engine::Ref<engine::AudioSource> chargeSfx;
  engine::Ref<engine::AudioSource> eatSfx;
  /// Lengths of the body's use clips, read at creation.
  float attackTime = 0.8f;
  float eatTime = 1.2f;
  float chargeTime = 1;

  /// Equips item `objectID`, or nothing for -1.
  void UpdateWeapon(int32_t objectID);
  /// Attack press: a swing, a meal or a bow draw.
  void UseInventory();
  /// Attack release: cancels a meal or shoots a drawn bow.
  void UseInventoryCancel();
  void ReleaseWeapon();
  void FinishEating();
  /// Shows item `itemId`'s piece in armour slot `armorSlot`, or hides it for -1.
  void SetArmor(int armorSlot, int32_t itemId);
  /// Starts (`b` set) or ends one of the shared animations: 0 attack, 1 eat, 2 charge.
  void SetAnimation(int32_t anim, bool b);
  void StopUse();
  /// The clip on the body's use layer contains `animationName`.
  bool IsAnimationPlaying(std::string_view animationName) const;
  void UseWeaponHitbox();
  void UnUseWeaponHitbox();
  /// Where the view's centre points: the first hit of an enemy, object or the ground, else 100 ahead.
  glm::vec3 HitPoint() const;

  /// This frame's input: `dir` is (sideways, forward).
  void SetInput(glm::vec2 dir, bool crouching, bool jumping, bool sprinting);
  /// One physics step of movement.
  void Movement(float x, float y);
  /// One jump, when the body is ready, on the ground (or has air jumps) and has the stamina.
  void Jump();
  glm::vec2 GetInput() const { return {x, y}; }
  glm::vec3 GetVelocity() const;
  /// The body lies below the sea's plane.
  bool IsUnderWater() const;
  /// (sideways, forward) velocity relative to `orientation`.
  glm::vec2 FindVelRelativeToLook() const;
  /// A knock-back: for 0.3 s the body is neither held on a ramp nor parked.
  void PushPlayer();
  void SpawnSmoke();
  engine::Collider* GetPlayerCollider() const { return playerCollider.TryGet(); }
  engine::Rigidbody* GetRb() const { return rb.TryGet(); }
  bool IsCrouching() const { return crouching; }
  bool IsDead() const { return dead; }
  void ResetJump();
  void JumpCooldown();
  void ResetPush();

  bool IsFloor(glm::vec3 normal) const;
  bool IsSurf(glm::vec3 normal) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void CreateWeapon();
  void ShowHeldModel(const InventoryItem* item);
  bool InShallowWater() const;
  void UpdateCollisionChecks();
  void CheckInput();
  void CounterMovement(float x, float y, glm::vec2 mag);
  void RampMovement(glm::vec2 mag);
  void WaterMovement();
  void StartCrouch();
  void StopCrouch();
  void SetDirection(float x, float y);
  void UpdateAnimator();
  void Footsteps();
  void SetParked(bool parked);
  float Stamina() const;
  float JumpDrain() const;
  bool HasStaminaForJump() const;
  void TouchGround(const engine::Collision& collision);

  // The last ground found stands on a body of its own, which may move under the player.
  bool onBody_ = false;
};

}  // namespace borl
