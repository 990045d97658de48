// A small follow camera for watching a player from behind: once handed a target it sits 5 m behind and 2 m above
// it, along the facing of the target's first child (the avatar's orientation), and looks at it. A press of the
// primary button lets go of the target and counts `targetId` on to ask for the next one.
//
// The match carries one on an object of its own, apart from the player's camera rig, so it never moves the view
// that the rig drives. Nothing in a match hands it a target today, so it holds still; a dead player's view is the
// rig's orbit and free camera.
//
// It waits a second after it is enabled before it moves, so the press that brought it up does not also switch.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class SpectatorCamera : public engine::Component {
 public:
  static inline engine::Ref<SpectatorCamera> Instance;
  /// Seconds from being enabled to following.
  static constexpr float kReadyDelay = 1;
  /// Metres behind and above the target.
  static constexpr float kBehind = 5;
  static constexpr float kAbove = 2;

  engine::Ref<engine::Object> target;
  bool ready = false;
  /// Counts the presses that asked for another target.
  int targetId = 0;
  std::string targetName;

  /// Stores the target to follow, shown as `name`.
  void SetTarget(engine::Object& target, std::string name);
  void GetReady();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
