// Drops a world object whose ground has gone: once a second it looks straight down, and when nothing but
// pickups lies under it (the floor it stood on was broken) it breaks itself with one blow of its full hit
// points, through the host like any hit, and falls straight down meanwhile.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

namespace borl {

class FallIfNotGrounded : public engine::Component {
 public:
  /// Seconds between two looks, the first one after as long.
  static constexpr float kCheckEvery = 1;
  /// How far below itself it looks for what it stands on.
  static constexpr float kProbeLength = 2;

  // --- authored ---
  /// What it can stand on; the pickup layer never counts.
  uint32_t whatIsLandable = 0;

  // --- state ---
  bool falling = false;
  engine::Ref<engine::Rigidbody> rb;

  void CheckFalling();
  void StartFalling();
  /// Standing again: the body it fell with goes.
  void Land();

 protected:
  void OnStart() override;
};

}  // namespace borl
