// Walks its object across the navigation mesh: it plans a path to a destination, steers round other agents
// and moves the object's transform each frame on scaled time.
//
// When created or enabled it snaps to the nearest point of the mesh (within the mesh's search extents); one that
// finds none is not on the mesh, and asks to walk are refused until it is enabled again or warped. A position
// written straight to the transform is taken up when agents next move: the agent continues its path from there.
// An unreachable destination sends it to the reachable point nearest to it. The fields may be changed at any
// time and count from the next frame.
#pragma once

#include <cstdint>

#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/Component.h"

namespace engine {

namespace navdetail {
class AgentCrowd;
}

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           ///< units per second at most
  float acceleration = 8.0f;    ///< units per second squared, also when braking
  float angularSpeed = 120.0f;  ///< degrees per second that the object turns towards where it walks
  float stoppingDistance = 0;   ///< it brakes when this close to its destination along the path
  float radius = 0.5f;          ///< how far other agents keep away
  float height = 2.0f;          ///< for other agents steering round it
  float baseOffset = 0;         ///< the object stands this far above the mesh
  bool updateRotation = true;   ///< turn the object to face where it walks
  bool isStopped = false;       ///< brake and hold, keeping the path

  bool IsOnNavMesh() const;
  /// Plans a path to the mesh point nearest to `destination` at once; false when the agent is not on the mesh,
  /// no mesh point is near the destination, or none can be walked to.
  bool SetDestination(Vec3 destination);
  /// Where it is walking to: the mesh point chosen by the last SetDestination.
  Vec3 Destination() const { return destination_; }
  /// Forgets the destination; the agent brakes to a halt.
  void ResetPath();
  /// Moves the agent at once to the mesh point nearest to `position` and forgets its path; false when no mesh
  /// point is near. Also puts an agent that was off the mesh on it.
  bool Warp(Vec3 position);

  /// How fast it moved over the last frame, in units per second; zero while it is off the mesh.
  Vec3 Velocity() const;
  /// Replaces its velocity, a push that it moves with in the next frame; steering takes over again from there,
  /// within the acceleration.
  void SetVelocity(Vec3 velocity);

  /// A path being planned again, because the mesh under it changed: the agent walks the old one meanwhile.
  bool PathPending() const;
  bool HasPath() const;
  /// Complete or Partial while it has a path (Partial also while a very long one is planned only in part);
  /// Invalid when it has none.
  NavPathStatus PathStatus() const;
  /// Along the path to its end; 0 without a path.
  float RemainingDistance() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class navdetail::AgentCrowd;
  /// The crowd of the runtime's mesh service, or nullptr when there is none.
  static navdetail::AgentCrowd* Crowd();

  int crowdIndex_ = -1;  // its slot in the crowd while it is on the mesh
  uint64_t stamp_ = 0;   // the transform's stamp after the agent last wrote it
  Vec3 destination_{0.0f};
  Vec3 velocity_{0.0f};
  Vec3 lastGround_{0.0f};  // where it stood after the last frame, on the ground
  bool hasDestination_ = false;
  bool partial_ = false;    // the destination cannot be reached
  bool truncated_ = false;  // the path was too long to plan whole
};

}  // namespace engine
