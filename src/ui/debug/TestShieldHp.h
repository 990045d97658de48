// A test bar pair: the hp bar and the shield bar share one length in proportion to their maximums, and each is
// filled by its current value. A maximum of 0 leaves its bar empty.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace borl {

class TestShieldHp : public engine::Component {
 public:
  engine::Ref<engine::Object> hpBar;
  engine::Ref<engine::Object> shieldBar;
  int32_t hp = 0;
  int32_t maxHp = 0;
  int32_t shield = 0;
  int32_t maxShield = 0;

  /// The part of the whole length that a bar of `value` out of `max` fills, `max` being its share of `total`.
  static float Fill(int32_t value, int32_t max, int32_t total);

 protected:
  void OnUpdate() override;
};

}  // namespace borl
