/*
 * Casts one ray from the camera each frame, turns the collider it meets into a target, and drives
 * the name label and bar from that target's hit points. OnUpdate first settles the target, then
 * the place, then the ratio, and last the fade; each step relies on the one before. When the
 * target is lost the position is left alone, so the widget fades out where it last hung.
 */
#include "combat/hit/HitableInspector.h"

#include <algorithm>

#include "combat/hit/Hitable.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/WorldOverlay.h"
#include "player/movement/PlayerMovement.h"
#include "ui/hud/EnemyHpBarsManager.h"
#include "ui/hud/MobHpBar.h"

namespace borl {
namespace {

constexpr const char* kEnemyLayer = "Enemy";
constexpr float kBarRate = 4;
// A resource's bar sits over its top, but never more than this above its root.
constexpr float kMostAboveRoot = 2;
constexpr float kAboveEnemy = 0.4f;
constexpr float kProbeHeight = 10;

bool OnEnemyLayer(const engine::Object& object) {
  return object.Layer() == engine::Layers::NameToLayer(kEnemyLayer);
}

}  // namespace

void HitableInspector::OnCreate() {
  Fade(false);
  alpha_ = 0;
  if (auto* bar = hpBar.TryGet()) bar->fill = 1;
}

void HitableInspector::Fade(bool in) {
  alphaGoal_ = in ? 1.0f : 0.0f;
}

void HitableInspector::OnUpdate() {
  auto* movement = PlayerMovement::Instance.TryGet();
  if (movement == nullptr || !movement->playerCam) return;
  engine::Transform& cam = movement->playerCam->transform();
  auto hit = engine::PhysicsWorld::Get().Raycast(cam.Position(), cam.Forward(), maxMobDistance, whatIsObject,
                                                 engine::QueryTriggers::Ignore);
  Hitable* target = nullptr;
  if (hit && hit->collider) {
    target = hit->GetObject().Root().Get<Hitable>();
    // The ray is cast to the longer mob distance, so the shorter limit for resources has to be
    // applied afterwards.
    if (target != nullptr && !OnEnemyLayer(target->GetObject()) && hit->distance > maxResourceDistance) {
      target = nullptr;
    }
  }
  if (target == nullptr) {
    // Testing show as well starts the fade-out even when the reference has already gone empty by
    // itself.
    if (currentResource || show) {
      Fade(false);
      show = false;
    }
    currentResource = {};
  } else if (target != currentResource.TryGet()) {
    currentResource = *target;
    Fade(true);
    show = true;
    ratio = target->maxHp > 0 ? static_cast<float>(target->hp) / static_cast<float>(target->maxHp) : 0;
    // A new target sets the fill at once, so the bar doesn't slide over from the previous target's
    // value.
    if (auto* bar = hpBar.TryGet()) bar->fill = ratio;
    if (auto* label = info.TryGet()) label->text = target->showName;
  }

  const MobHpBar* poolBar = nullptr;
  if (auto* shown = currentResource.TryGet()) {
    if (auto* pool = EnemyHpBarsManager::Instance.TryGet()) poolBar = pool->BarOver(shown->GetObject());
  }
  if (poolBar != nullptr) {
    // Where the pool's bar hangs this frame, so that the name rides on it.
    transform().SetPosition(poolBar->attachedObject->transform().Position() + poolBar->offsetPos);
  } else if (auto* shown = currentResource.TryGet()) {
    engine::Transform& at = shown->transform();
    // A current target implies a hit this frame, because a miss cleared it above. With the root at
    // height 5 and the top at 12, a resource's bar hangs at min(12, 7) + 1 = 8 by default; a foe's
    // hangs at 12.4.
    float top = hit->collider->ClosestPoint(at.Position() + glm::vec3(0, kProbeHeight, 0)).y;
    float base = at.Position().y;
    float height =
        OnEnemyLayer(shown->GetObject()) ? top + kAboveEnemy : std::min(top, base + kMostAboveRoot) + offsetHeight;
    transform().SetPosition(glm::vec3(at.Position().x, height, at.Position().z));
  }
  if (auto* shown = currentResource.TryGet()) {
    ratio = shown->maxHp > 0 ? std::max(0.0f, static_cast<float>(shown->hp) / static_cast<float>(shown->maxHp)) : 0;
  }

  float dt = engine::Time::DeltaTime();
  alpha_ = std::clamp(alpha_ + (alphaGoal_ > alpha_ ? 1.0f : -1.0f) * dt / kFadeTime, 0.0f, 1.0f);
  if (auto* bar = hpBar.TryGet()) {
    bar->fill = engine::Lerp(bar->fill, ratio, dt * kBarRate);
    bar->fillColor.a = alpha_;
    bar->backColor.a = alpha_ * 0.75f;
    bar->SetEnabled(alpha_ > 0 && poolBar == nullptr);
  }
  if (auto* label = info.TryGet()) {
    label->color.a = alpha_;
    label->SetEnabled(alpha_ > 0);
  }
}

}  // namespace borl
