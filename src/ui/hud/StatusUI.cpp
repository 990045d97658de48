/*
 * Each update reads the player's status, eases the hp number and the bar scales towards it, and
 * sets the starving label. Until a status is found, an update only looks for one and leaves the
 * display as it is.
 */
#include "ui/hud/StatusUI.h"

#include <cmath>
#include <string>

#include "engine/math/Scalar.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

constexpr float kNumberEase = 3;

void Fill(const engine::Ref<engine::Object>& bar, float ratio, float factor) {
  if (!bar) return;
  auto& t = bar->transform();
  // Starts from the current scale, so each frame covers a share of what remains. At speed 10 and a
  // 0.02 s frame the factor is 0.2, and a scale of 0.5 heading for 1 becomes 0.6.
  float now = engine::Lerp(t.LocalScale().x, ratio, factor);
  t.SetLocalScale(glm::vec3(now, 1, 1));
}

}  // namespace

void StatusUI::OnCreate() {
  FindStatus();
}

void StatusUI::FindStatus() {
  if (PlayerMovement::Instance) playerStatus = PlayerMovement::Instance->GetObject().Get<PlayerStatus>();
}

void StatusUI::OnUpdate() {
  if (!playerStatus) {
    FindStatus();
    return;
  }
  const PlayerStatus& status = *playerStatus;
  // The vitals ease in real time: a match alone stands still behind the revive offer, and the player it shows
  // has no hp left.
  float dt = engine::Time::UnscaledDeltaTime();
  currentHp = engine::Lerp(currentHp, status.hp + status.shield, dt * kNumberEase);
  if (hpText) {
    // Rounds instead of truncating, because the eased value approaches its target from either
    // side: 99.7 shows as 100, not 99.
    int shown = static_cast<int>(engine::RoundHalfToEven(currentHp));
    hpText->text = std::to_string(shown) + " / " + std::to_string(status.maxHp + status.maxShield);
  }
  float factor = dt * speed;
  Fill(hpBar, status.GetHpRatio(), factor);
  Fill(shieldBar, status.GetShieldRatio(), factor);
  Fill(hungerBar, status.GetHungerRatio(), factor);
  if (hungerText) hungerText->text = status.hunger <= 0 ? kStarving : "";
  Fill(staminaBar, status.GetStaminaRatio(), factor);
  Fill(armorBar, status.GetArmorRatio(), factor);
}

}  // namespace borl
