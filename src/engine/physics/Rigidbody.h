// A body that the physics world moves: mass, velocity, forces, gravity, and the colliders on its object and
// below it (down to the next Rigidbody) as its shape.
//
// Forces and impulses gather until the next physics step and last for that step only; writing the velocity in
// between does not cancel them, they act on top of the written value. A kinematic body is moved by its
// transform, MovePosition or MoveRotation, pushes others without being pushed, and reads back the velocity of
// its last move. Its centre of mass is its object's origin.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

namespace physdetail {
class BodyProxy;
class JointProxy;
class Scene;
}  // namespace physdetail

enum class ForceMode {
  Force,           ///< newtons, over the step
  Acceleration,    ///< metres per second squared, over the step, whatever the mass
  Impulse,         ///< newton-seconds, at once
  VelocityChange,  ///< metres per second, at once, whatever the mass
};

/// Axes that the simulation may not move or turn the body along, in world space.
enum class Freeze : uint32_t {
  None = 0,
  PositionX = 1u << 0,
  PositionY = 1u << 1,
  PositionZ = 1u << 2,
  RotationX = 1u << 3,
  RotationY = 1u << 4,
  RotationZ = 1u << 5,
  Position = PositionX | PositionY | PositionZ,
  Rotation = RotationX | RotationY | RotationZ,
  All = Position | Rotation,
};
constexpr Freeze operator|(Freeze a, Freeze b) {
  return static_cast<Freeze>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Has(Freeze set, Freeze axes) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(axes)) == static_cast<uint32_t>(axes);
}

class Rigidbody : public Component {
 public:
  enum class Interpolation {
    None,
    /// The transform shows the pose between the last two steps, so motion looks smooth at any frame rate.
    Interpolate,
  };
  enum class CollisionDetection {
    Discrete,
    /// Sweeps the body through its step, so that a fast small body does not pass through thin walls.
    Continuous,
  };

  static constexpr float kDefaultMaxAngularVelocity = 7.0f;  // radians per second

  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  /// Kilograms, above 0.
  void SetMass(float mass);
  /// Slows the body by 1 / (1 + drag × step) each step.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  Freeze Constraints() const { return constraints_; }
  void SetConstraints(Freeze constraints);
  Interpolation GetInterpolation() const { return interpolation_; }
  void SetInterpolation(Interpolation interpolation);
  CollisionDetection GetCollisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetection mode);
  /// The cap on the angular speed, in radians per second.
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  /// Metres per second. Writing wakes the body; forces and impulses not yet applied still act afterwards.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  /// Radians per second about each world axis.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);

  /// The simulated pose; it differs from the transform's while interpolating.
  Vec3 Position() const;
  Quat Rotation() const;
  /// Moves the body at once, as a teleport.
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  /// Moves the body to the pose in the next step: a kinematic body travels there and pushes what it meets.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// A force given in the body's own frame.
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// A force at a world point, which also turns the body about its centre of mass.
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// A torque given in the body's own frame.
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  /// A body at rest for a while sleeps: it costs nothing until something wakes it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class physdetail::BodyProxy;
  friend class physdetail::JointProxy;
  friend class physdetail::Scene;

  physdetail::BodyProxy* InWorld() const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  Freeze constraints_ = Freeze::None;
  Interpolation interpolation_ = Interpolation::None;
  CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
  float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
  // Kept while out of the world, so that a hidden body wakes up as it was.
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  std::unique_ptr<physdetail::BodyProxy> proxy_;
};

}  // namespace engine
