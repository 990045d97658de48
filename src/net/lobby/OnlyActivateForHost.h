// The kick control of one member's row in the lobby: the lobby screen names the member's account when it
// seats the row, and shows the button only to the lobby's owner. Pressing it tells that member, wherever it
// is, that it was sent away.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class OnlyActivateForHost : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::Object> kickBtn;

  /// The online account of the member shown in the row; 0 while the row is free.
  uint64_t steamId = 0;

  /// Sends packet 6 to the row's member; nothing for a free row.
  void Kick();
};

}  // namespace borl
