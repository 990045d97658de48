// A test piece for the desktop platform's statistics: at start it asks for the player's own statistics and,
// once they came, for everyone's over the last 60 days. The answers are not used; without a platform client
// nothing is asked.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace borl {

class TestGlobalStats : public engine::Component {
 public:
  static constexpr int32_t kDays = 60;

 protected:
  void OnStart() override;
};

}  // namespace borl
