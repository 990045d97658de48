/*
 * Rescales both bars each frame along x, leaving their other axes alone.
 */
#include "ui/debug/TestShieldHp.h"

namespace borl {

// With 100 max hp and 50 max shield, 75 hp gives 100/150 * 75/100 = 0.5. The zero check keeps both
// divisions defined.
float TestShieldHp::Fill(int32_t value, int32_t max, int32_t total) {
  if (max == 0 || total == 0) return 0;
  return static_cast<float>(max) / static_cast<float>(total) * static_cast<float>(value) / static_cast<float>(max);
}

void TestShieldHp::OnUpdate() {
  const int32_t total = maxHp + maxShield;
  auto scale = [](engine::Object* bar, float x) {
    if (bar == nullptr) return;
    auto s = bar->transform().LocalScale();
    s.x = x;
    bar->transform().SetLocalScale(s);
  };
  scale(hpBar.TryGet(), Fill(hp, maxHp, total));
  scale(shieldBar.TryGet(), Fill(shield, maxShield, total));
}

}  // namespace borl
