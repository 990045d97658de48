// A small follow camera for watching another player from behind: it sits 5 m behind and 2 m above its target,
// along the facing of the target's first child (the avatar's orientation), and looks at it. A press of the
// primary button lets go of the target and asks for the next one; with no target it takes the living player of
// the match's table whose key comes next from `targetId`, wrapping round to the first.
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
  /// The table key of the followed player, or of the one asked for next.
  int targetId = 0;
  std::string targetName;

  /// Follows `target`, shown as `name`.
  void SetTarget(engine::Object& target, std::string name);
  void GetReady();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void FindTarget();
};

}  // namespace borl
