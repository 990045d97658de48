/*
 * Keeps a fixed pool of bars matched to the mobs the camera sees. Each frame it casts, drops
 * hidden hits, frees the bars whose mob was not seen, and then hands free bars to the mobs still
 * without one. MobHpBar does the drawing and following.
 */
#include "ui/hud/EnemyHpBarsManager.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "player/movement/PlayerMovement.h"
#include "ui/hud/MobHpBar.h"

namespace borl {

void EnemyHpBarsManager::OnCreate() {
  Instance = *this;
  hpBars.clear();
  if (!hpBarPrefab) return;
  for (int i = 0; i < nHpBars; ++i) {
    engine::Object& bar = engine::Object::Instantiate(hpBarPrefab);
    if (auto* hpBar = bar.Get<MobHpBar>()) {
      hpBars.emplace_back(*hpBar);
      // Deactivates the new bar, which is how FindAvailableHpBar recognises a free one.
      hpBar->RemoveMob();
    }
  }
}

void EnemyHpBarsManager::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

MobHpBar* EnemyHpBarsManager::BarOver(engine::Object& mob) const {
  // Roots are compared because a bar may be attached to a child of the mob, the object that
  // carried the rigidbody or collider.
  engine::Object& root = mob.Root();
  for (const auto& bar : hpBars) {
    if (bar && bar->attachedObject && &bar->attachedObject->Root() == &root) return bar.TryGet();
  }
  return nullptr;
}

MobHpBar* EnemyHpBarsManager::FindAvailableHpBar() const {
  for (const auto& bar : hpBars) {
    if (bar && !bar->GetObject().ActiveSelf()) return bar.TryGet();
  }
  return nullptr;
}

bool EnemyHpBarsManager::Hidden(glm::vec3 eye, const engine::RaycastHit& hit) const {
  if (whatIsGround == 0) return false;
  // The collider's middle is tested rather than the point of contact, which a wide sphere may
  // touch at the mob's edge.
  glm::vec3 centre = hit.collider ? hit.collider->GetBounds().Center() : hit.point;
  glm::vec3 to = centre - eye;
  float distance = glm::length(to);
  // An eye exactly at the middle has no direction, and the division below would be by zero.
  if (distance <= 0) return false;
  // The ray ends at the middle, so ground behind the mob doesn't hide it.
  return engine::PhysicsWorld::Get().Raycast(eye, to / distance, distance, whatIsGround).has_value();
}

void EnemyHpBarsManager::OnUpdate() {
  if (!camera) {
    auto* movement = PlayerMovement::Instance.TryGet();
    if (movement == nullptr || !movement->playerCam) return;
    camera = movement->playerCam;
  }
  engine::Transform& eye = camera->transform();
  auto hits =
      engine::PhysicsWorld::Get().SphereCastAll(eye.Position(), kCastRadius, eye.Forward(), kCastLength, whatIsEnemy);
  // Runs parallel to hits: seen[i] is the object of hits[i], or null when it is hidden.
  std::vector<engine::Object*> seen;
  seen.reserve(hits.size());
  for (const auto& hit : hits) {
    engine::Rigidbody* body = hit.GetRigidbody();
    engine::Object* object = body != nullptr ? &body->GetObject() : &hit.GetObject();
    // A mob behind a hill or a house is out of sight, though the wide cast reaches it.
    seen.push_back(Hidden(eye.Position(), hit) ? nullptr : object);
  }
  // Freeing comes before handing out, so a bar released here can serve another mob in the same
  // frame.
  for (const auto& bar : hpBars) {
    if (!bar || !bar->attachedObject) continue;
    if (std::find(seen.begin(), seen.end(), bar->attachedObject.TryGet()) == seen.end()) bar->RemoveMob();
  }
  for (size_t i = 0; i < hits.size(); ++i) {
    engine::Object* object = seen[i];
    if (object == nullptr || hits[i].transform().GetObject().CompareTag(kNoHpBarTag)) continue;
    // Several colliders of one body give the same object more than once; checking the pool on each
    // pass, including bars given out in this loop, keeps it to one bar.
    bool shown = std::any_of(hpBars.begin(), hpBars.end(), [&](const engine::Ref<MobHpBar>& bar) {
      return bar && bar->attachedObject.TryGet() == object;
    });
    if (shown) continue;
    MobHpBar* free = FindAvailableHpBar();
    if (free == nullptr) break;
    free->SetMob(*object);
  }
}

}  // namespace borl
