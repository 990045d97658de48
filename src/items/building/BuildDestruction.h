// Keeps a build standing only while it is connected to the ground. Each build learns its neighbours from the
// contacts of its trigger box (enlarged a little, so pieces that merely touch meet) and whether it rests on the
// ground itself. When a build is destroyed, every neighbour that can no longer reach the ground through other
// builds is destroyed as well, by a hit through the host like a player's, so all peers agree.
//
// Builds learn contacts during their first seconds; afterwards a build drops its trigger and hears only of
// newer builds whose trigger boxes meet it.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace borl {

class BuildDestruction : public engine::Component {
 public:
  /// Seconds after creation at which the build stops listening with its own trigger.
  static constexpr float kGroundCheckDelay = 2;
  /// The trigger box grows by this factor in every axis, so touching neighbours overlap.
  static constexpr float kTriggerGrowth = 1.1f;
  /// The layer name of the island's terrain.
  static constexpr const char* kGroundLayer = "Ground";
  static constexpr const char* kBuildTag = "Build";

  bool directlyGrounded = false;
  bool connectedToGround = false;
  std::vector<engine::Ref<BuildDestruction>> otherBuilds;
  engine::Ref<engine::BoxCollider> trigger;
  bool destroyed = false;

  /// Whether this build reaches the ground through builds not in `alreadyChecked`, which collects the builds
  /// visited on the way.
  bool IsDirectlyGrounded(std::vector<const BuildDestruction*>& alreadyChecked) const;
  /// Asks the host to destroy this build with a hit of its remaining hit points.
  void DestroyBuild();
  /// Records a contact with another collider: the ground, or another build.
  void RecordContact(engine::Collider& other);
  /// Drops the trigger; from now on only newer builds' triggers tell this build of contacts.
  void CheckDirectlyGrounded();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Destroys every neighbour left without a way to the ground.
  void CollapseNeighbours();
};

}  // namespace borl
