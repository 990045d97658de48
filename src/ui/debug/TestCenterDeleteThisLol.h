// A test piece for the host: the L key spawns one mob of the authored type where the local player stands, under
// the next mob id, at the plain multipliers, with no boss kind and no guardian. Other peers get it through the
// host's usual announcement; on a client the key does nothing, since only the host spawns.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace borl {

class TestCenterDeleteThisLol : public engine::Component {
 public:
  /// The mob table's id of the type to spawn.
  int32_t mobType = 0;

 protected:
  void OnUpdate() override;
};

}  // namespace borl
