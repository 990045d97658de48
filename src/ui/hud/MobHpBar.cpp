/*
 * Serves one mob at a time for the pool: SetMob attaches and fills the bar, OnUpdate follows the
 * mob, and RemoveMob clears the bar and deactivates it, which marks it free.
 */
#include "ui/hud/MobHpBar.h"

#include <algorithm>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/WorldOverlay.h"
#include "ui/hud/BossUI.h"

namespace borl {

void MobHpBar::SetMob(engine::Object& obj) {
  // A reused bar may still show the icon of its previous mob.
  if (buffIcon) buffIcon->SetActive(false);
  GetObject().SetActive(true);
  attachedObject = obj;
  engine::Object& root = obj.Root();
  // Hit points are read from the root, while the position follows the object passed in.
  mob = root.Get<HitableMob>();
  offsetPos = glm::vec3(0, kAboveTop, 0);
  if (auto* collider = obj.Get<engine::Collider>()) {
    auto bounds = collider->GetBounds();
    // With half-height 1 and a middle 1 above the object's position, the offset is 0.5 + 1 + 1 =
    // 2.5 up.
    offsetPos += glm::vec3(0, bounds.Extents().y, 0) + (bounds.Center() - obj.transform().Position());
  }
  // A boss's bar is the boss bar along the top, shown once the player first sees the boss.
  if (root.Get<SendToBossUi>() != nullptr) {
    auto* boss = root.Get<Mob>();
    if (auto* bar = BossUI::Instance.TryGet(); bar != nullptr && boss != nullptr) bar->SetBoss(*boss);
  }
  if (auto* body = root.Get<Mob>(); body != nullptr && body->IsBuff() && buffIcon) buffIcon->SetActive(true);
  // Set without easing, so a reused bar doesn't slide from the last mob's share.
  if (hpBar && mob && mob->maxHp > 0) {
    hpBar->fill = std::clamp(static_cast<float>(mob->hp) / static_cast<float>(mob->maxHp), 0.0f, 1.0f);
  }
}

void MobHpBar::RemoveMob() {
  if (buffIcon) buffIcon->SetActive(false);
  attachedObject.Reset();
  mob.Reset();
  GetObject().SetActive(false);
}

void MobHpBar::OnUpdate() {
  if (!mob || !attachedObject || attachedObject->IsDestroying()) {
    RemoveMob();
    return;
  }
  transform().SetPosition(attachedObject->transform().Position() + offsetPos);
  if (!hpBar || mob->maxHp <= 0) return;
  float share = std::clamp(static_cast<float>(mob->hp) / static_cast<float>(mob->maxHp), 0.0f, 1.0f);
  float t = std::clamp(engine::Time::DeltaTime() * kEaseRate, 0.0f, 1.0f);
  hpBar->fill += (share - hpBar->fill) * t;
}

}  // namespace borl
