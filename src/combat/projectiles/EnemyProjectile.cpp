/*
 * Carries a thrown object from creation to impact. A timer started in OnCreate removes it if
 * nothing else does; OnCollisionEnter filters contacts by layer and passes the first accepted one
 * to Land, which removes the projectile and fills the impact with its damage and owner. The
 * spawner therefore has to set both before the first contact.
 */
#include "combat/projectiles/EnemyProjectile.h"

#include "combat/damage/DamageTargets.h"
#include "combat/damage/HitboxDamage.h"
#include "combat/damage/ImpactDamage.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

constexpr const char* kPlayerLayer = "Player";
constexpr const char* kObjectLayer = "Object";
constexpr const char* kGroundLayer = "Ground";

/// Where this peer looks from: the local player's camera, else the main camera; none on a peer without either.
const engine::Object* LocalCamera() {
  if (auto* movement = PlayerMovement::Instance.TryGet(); movement != nullptr && movement->playerCam) {
    return movement->playerCam.TryGet();
  }
  engine::Camera* main = engine::Camera::Main();
  return main != nullptr ? &main->GetObject() : nullptr;
}

}  // namespace

void EnemyProjectile::OnCreate() {
  Invoke(&EnemyProjectile::DestroySelf, kLifetime);
}

void EnemyProjectile::DisableCollider(float time) {
  auto* collider = GetObject().GetInChildren<engine::Collider>();
  if (collider == nullptr) return;
  collider->SetEnabled(false);
  // An earlier timer still pending would switch the collider back on too soon: calls of 1 second
  // made at 0 and at 0.5 would end at 1 instead of 1.5.
  CancelInvoke(&EnemyProjectile::ActivateCollider);
  Invoke(&EnemyProjectile::ActivateCollider, time);
}

void EnemyProjectile::ActivateCollider() {
  if (auto* collider = GetObject().GetInChildren<engine::Collider>(true)) collider->SetEnabled(true);
}

void EnemyProjectile::DestroySelf() {
  GetObject().Destroy();
}

void EnemyProjectile::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider) return;
  engine::Object& other = collision.GetObject();
  int layer = other.Layer();
  if (ignoreGround && layer == engine::Layers::NameToLayer(kGroundLayer)) return;
  if (collideWithPlayerAndBuildOnly && layer != engine::Layers::NameToLayer(kPlayerLayer) &&
      layer != engine::Layers::NameToLayer(kObjectLayer)) {
    return;
  }
  // Tested after the layer filters, so an ignored contact leaves the projectile able to land
  // later. Several contacts can arrive before the object is gone, and without this flag each would
  // leave its own impact.
  if (done) return;
  done = true;
  glm::vec3 normal = collision.contacts.empty() ? glm::vec3(0, 1, 0) : collision.contacts.front().normal;
  Land(other, normal);
}

void EnemyProjectile::Land(engine::Object& other, glm::vec3 normal) {
  // The object lasts until the end of the frame, so its transform and fields can still be read
  // below.
  GetObject().Destroy();
  if (!hitFx) return;
  glm::vec3 at = transform().Position();
  if (const engine::Object* eye = LocalCamera(); eye != nullptr) {
    // Skipping the impact skips its damage volumes too. A peer without a camera makes no distance
    // test and builds the impact wherever it lands.
    if (glm::distance(eye->transform().Position(), at) > hideFxDistance) return;
  }
  engine::Object& fx = engine::Object::Instantiate(hitFx, at, engine::LookRotation(normal));
  // The impact's damage volumes take the projectile's damage; a blast that struck this peer's own player hurts
  // it in full wherever it then stands.
  for (auto* volume : fx.GetAllInChildren<HitboxDamage>(true)) {
    volume->baseDamage = damage;
    volume->owner = owner;
  }
  engine::Object& struck = other.Root();
  bool onLocalPlayer =
      struck.CompareTag(damage_targets::kLocalTag) && struck.Layer() == engine::Layers::NameToLayer(kPlayerLayer);
  for (auto* blast : fx.GetAllInChildren<ImpactDamage>(true)) {
    blast->baseDamage = damage;
    blast->hitPlayer = onLocalPlayer;
    blast->owner = owner;
  }
  if (spawnPos) fx.transform().SetPosition(spawnPos->transform().Position());
}

}  // namespace borl
