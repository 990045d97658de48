/*
 * Shows one boss at a time. SetBoss opens the bar at zero scale, OnUpdate eases it towards full
 * size while the boss lives, and Hide frees the place for the next one. Bosses arrive from
 * SendToBossUi when forced, otherwise from MobHpBar once a bar is hung over them.
 */
#include "ui/hud/BossUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "core/match/DayCycle.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "presentation/audio/MusicController.h"

namespace borl {
namespace {

// Time of day from which it is night, as a share of the day.
constexpr float kNightFrom = 0.5f;

}  // namespace

void BossUI::OnCreate() {
  Instance = *this;
  if (layout) layout->transform().SetLocalScale(glm::vec3(0));
}

void BossUI::OnDestroy(engine::DestroyReason /*reason*/) {
  // Cleared only while it still points here, so a bar that registered later keeps its place.
  if (Instance.TryGet() == this) Instance.Reset();
}

void BossUI::SetBoss(Mob& boss) {
  if (currentBoss) return;
  currentBoss = boss;
  hitableMob = boss.hitable;
  std::string name = hitableMob ? hitableMob->showName : std::string();
  if (bossName) bossName->text = boss.IsBuff() ? kBuffPrefix + name : name;
  // The number counts up from 0 to the boss's hp when the bar opens.
  currentHp = 0;
  desiredScale = glm::vec3(1);
  if (layout) {
    layout->transform().SetLocalScale(glm::vec3(0));
    layout->SetActive(true);
  }
  shown_ = true;
}

void BossUI::Hide() {
  // Clearing this makes OnUpdate call Hide once per boss, not on each frame without one.
  shown_ = false;
  currentBoss.Reset();
  hitableMob.Reset();
  desiredScale = glm::vec3(0);
  if (layout) layout->SetActive(false);
  if (DayCycle::GetTime() < kNightFrom) {
    // The boss theme fades out by day; a night goes on with its own song.
    if (auto* music = MusicController::Instance.TryGet()) music->StopSong(-1);
  }
}

void BossUI::OnUpdate() {
  if (!currentBoss || !hitableMob || currentBoss->GetObject().IsDestroying()) {
    if (shown_) Hide();
    return;
  }
  // At 0.02 s a frame covers 0.2 of the gap; from 0.1 s on it lands on the target and never
  // overshoots.
  float t = std::clamp(engine::Time::DeltaTime() * kEaseRate, 0.0f, 1.0f);
  const HitableMob& boss = *hitableMob;
  currentHp += (static_cast<float>(boss.hp) - currentHp) * t;
  if (hpText) hpText->text = std::to_string(std::lround(currentHp)) + " / " + std::to_string(boss.maxHp);
  // Taken from the real hp, not the eased number: 300 of 400 gives 0.75 at once.
  float share =
      boss.maxHp > 0 ? std::clamp(static_cast<float>(boss.hp) / static_cast<float>(boss.maxHp), 0.0f, 1.0f) : 0.0f;
  if (hpBar) hpBar->transform().SetLocalScale(glm::vec3(share, 1, 1));
  if (layout) layout->transform().SetLocalScale(engine::Lerp(layout->transform().LocalScale(), desiredScale, t));
}

void SendToBossUi::OnCreate() {
  if (!forceUI) return;
  auto* bar = BossUI::Instance.TryGet();
  auto* boss = GetObject().Get<Mob>();
  if (bar != nullptr && boss != nullptr) bar->SetBoss(*boss);
}

}  // namespace borl
