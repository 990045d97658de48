/*
 * Turns a swing into blows on targets, by a sweep in first person and by trigger contacts in third
 * person. Both find the target on the root of the touched object, drop the wielder's own body and
 * pass the rest to Strike, which resolves the damage, asks the target to request it from the host,
 * and applies healing and camera shake. The two differ in how they share state: the sweep rolls
 * once and carries falloff and critical from target to target, while the trigger rolls afresh for
 * each one.
 */
#include "combat/melee/HitBox.h"

#include <algorithm>
#include <cmath>

#include "combat/hit/Hitable.h"
#include "combat/melee/MeleeRules.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobType.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "items/powerups/PowerupCalculations.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemNames.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/effects/CameraShaker.h"
#include "world/terrain/WorldUtility.h"

namespace borl {
namespace {

constexpr const char* kObjectLayer = "Object";
constexpr const char* kPlayerLayer = "Player";
constexpr const char* kGroundLayer = "Ground";
constexpr const char* kBuildTag = "Build";
// Chances of a find when a shovel digs sand (flint) and grass (a rock).
constexpr float kFlintChance = 0.15f;
constexpr float kRockChance = 0.5f;

bool FallingNow() {
  auto* movement = PlayerMovement::Instance.TryGet();
  return movement != nullptr && !movement->grounded && movement->GetVelocity().y < 0;
}

// The lookup starts from the root, so several colliders of one object lead to the same target; the
// alreadyHit lists depend on that.
Hitable* TargetOf(const engine::Collider& collider) {
  return collider.GetObject().Root().Get<Hitable>();
}

bool OnLayer(const engine::Collider& collider, const char* name) {
  return collider.GetObject().Layer() == engine::Layers::NameToLayer(name);
}

/// The local player's own body, which no swing of its own may hit.
bool IsOwnBody(const engine::Collider& collider, const engine::Object* wielder) {
  const engine::Object& root = collider.GetObject().Root();
  // The sweep passes no wielder and relies on the local player's object alone; the third-person
  // weapon is checked against both.
  if (wielder != nullptr && &root == wielder) return true;
  auto* movement = PlayerMovement::Instance.TryGet();
  return movement != nullptr && &root == &movement->GetObject();
}

/// Applies the shared rules to one target and returns what it dealt.
MeleeOutcome Strike(Hitable& target, const engine::Collider& collider, const InventoryItem& item,
                    const PowerupCalculations::DamageResult& roll, float falloff, bool critical, glm::vec3 eye,
                    bool firstPerson) {
  MeleeTarget rules;
  bool resource = OnLayer(collider, kObjectLayer);
  // Only a HitableResource touched on the object layer gets the tool rules; otherwise the pointer
  // stays null and the target is resolved by attack damage.
  if (resource) rules.resource = dynamic_cast<const HitableResource*>(&target);
  // A mob's weaknesses double the damage for each one the weapon strikes.
  if (auto* mob = dynamic_cast<const HitableMob*>(&target); mob != nullptr && mob->mob && mob->mob->mobType) {
    rules.weaknesses = &mob->mob->mobType->weaknesses;
  }
  float resourceMultiplier = PowerupInventory::Instance ? PowerupInventory::Instance->GetResourceMultiplier() : 1;
  MeleeOutcome out = ResolveMelee(item, roll, falloff, rules, resourceMultiplier, critical);
  // The hit position is the collider's point nearest to the eye, not the contact point of the
  // sweep, so both hit tests can share this code.
  glm::vec3 pos = collider.ClosestPoint(eye);
  // The request is made even when the tool was refused; the outcome's effect and type are filled
  // in either way.
  target.Hit(out.damage, item.sharpness, out.effect, pos, out.type);
  AfterTarget(roll, out.damage, critical || out.weakness);
  float shake = MeleeShake(out, rules.resource != nullptr, roll.crit, firstPerson);
  if (shake > 0 && CameraShaker::Instance) CameraShaker::Instance->DamageShake(shake);
  return out;
}

void DigGround(const engine::Collider& other, glm::vec3 from, const ObjectTemplate& dirt, const ObjectTemplate& sand) {
  glm::vec3 p = other.ClosestPoint(from);
  using Terrain = TextureData::TerrainType;
  // The ground kind follows from the height of the struck point alone, so no texture or terrain
  // object is consulted.
  Terrain ground = WorldUtility::WorldHeightToBiome(p.y);
  auto& random = engine::Random::Global();
  const char* find = nullptr;
  if (ground == Terrain::Sand) {
    if (sand) engine::Object::Instantiate(sand, p, engine::LookRotation(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)));
    if (random.Value() < kFlintChance) find = item_names::kFlint;
  } else {
    if (dirt) engine::Object::Instantiate(dirt, p);
    if (ground == Terrain::Grass && random.Value() < kRockChance) find = item_names::kRock;
  }
  if (find == nullptr || !ItemManager::Instance) return;
  // The host creates the pickup and tells every peer.
  if (const InventoryItem* item = ItemManager::Instance->GetItemByName(find))
    ClientSend::DropItemAtPosition(item->id, 1, p);
}

}  // namespace

// --- first person ---

void HitBox::OnCreate() {
  // The swing clips call the sweep by this event at their impact frame.
  OnMessage("UseHitbox", &HitBox::UseHitbox);
}

// Expects a forward of unit length. Of two hits at distance 2, one 10 degrees off the view and one
// 40, the first is taken first; a full tie keeps the order of the query.
void HitBox::SortHits(std::vector<engine::RaycastHit>& hits, glm::vec3 origin, glm::vec3 forward) {
  auto angle = [&](const engine::RaycastHit& hit) {
    glm::vec3 to = hit.point - origin;
    float length = glm::length(to);
    // A point almost at the origin has no usable direction and counts as straight ahead. The clamp
    // keeps rounding from pushing the cosine past 1, where acos gives NaN and would break the
    // sort's ordering.
    return length > 1e-5f ? std::acos(std::clamp(glm::dot(to / length, forward), -1.0f, 1.0f)) : 0.0f;
  };
  std::stable_sort(hits.begin(), hits.end(), [&](const engine::RaycastHit& a, const engine::RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return angle(a) < angle(b);
  });
}

void HitBox::UseHitbox() {
  // Cleared before the early returns, so a swing without an item or camera also forgets the last
  // sweep.
  alreadyHit.clear();
  if (heldItem == nullptr || !playerCam) return;
  const InventoryItem& item = *heldItem;
  engine::Transform& cam = playerCam->transform();
  glm::vec3 forward = cam.Forward();
  glm::vec3 eye = cam.Position();
  glm::vec3 origin = eye + forward * kStartAhead;
  float armourReach = PlayerStatus::Instance ? PlayerStatus::Instance->currentChunkArmorMultiplier : 1;
  // The armour value is added to the range: a range of 3 with the fallback of 1 gives 3 + 1.2 + 1
  // = 5.2. That is how far the sphere's centre travels; its radius reaches further.
  float reach = item.attackRange + kExtraReach + armourReach;
  // The ground is never a target of the sweep: a blow aimed low still finds the tree.
  engine::LayerMask mask = whatIsHittable & ~engine::Layers::GetMask({kGroundLayer});
  auto hits = engine::PhysicsWorld::Get().SphereCastAll(
      origin, kRadius, forward, reach, mask, engine::QueryTriggers::Ignore, engine::StartingOverlaps::Include);
  // The own body is left out before the order is taken, so it can never be "the nearest hit".
  std::erase_if(hits, [](const engine::RaycastHit& hit) { return !hit.collider || IsOwnBody(*hit.collider, nullptr); });
  if (hits.empty()) return;
  SortHits(hits, origin, forward);

  // One roll serves the whole sweep, so its targets share the same multiplier, lifesteal and
  // critical luck.
  auto roll = PowerupCalculations::GetDamageMultiplier(FallingNow(), -1);
  // Needs the sorted, non-empty list. The answer is taken once from the nearest hit and holds for
  // the entire sweep, so a blow that starts on a wall also passes later walls.
  bool startsOnBuild = hits.front().GetObject().CompareTag(kBuildTag);
  bool critical = roll.crit;
  float falloff = 1;
  bool first = true;
  int32_t firstDamage = 0;
  glm::vec3 firstPoint{0};
  for (const engine::RaycastHit& hit : hits) {
    engine::Collider& collider = *hit.collider;
    Hitable* target = TargetOf(collider);
    if (target == nullptr) continue;
    if (OnLayer(collider, kPlayerLayer) && target->id == LocalClient::myId) continue;
    // A wall stops the blow, unless the blow starts on a wall.
    if (!startsOnBuild && hit.GetObject().CompareTag(kBuildTag)) return;
    bool seen = std::any_of(alreadyHit.begin(), alreadyHit.end(),
                            [&](const engine::Ref<Hitable>& h) { return h.TryGet() == target; });
    if (seen) continue;
    // A target that allows repeated hits is never recorded, so each of its colliders in the list
    // takes a blow of its own, with falloff still applied.
    if (!target->canHitMoreThanOnce) alreadyHit.emplace_back(*target);
    MeleeOutcome out = Strike(*target, collider, item, roll, falloff, critical, eye, true);
    // Striking a weakness makes the blows on later targets count as critical too.
    critical = critical || out.weakness;
    // Halved after each blow, even a refused one; targets skipped above cost nothing. With equal
    // base damage of 40 the blows are 40, 20 and 10.
    falloff *= 0.5f;
    if (first) {
      first = false;
      firstDamage = out.damage;
      firstPoint = collider.ClosestPoint(eye);
    }
  }
  // The on-hit effects use the first target's point and damage; a sweep that struck no target has
  // none.
  if (!first) AfterStrike(roll, firstPoint, firstDamage);
}

void HitBox::ShovelHitGround(engine::Collider& other) {
  DigGround(other, transform().Position(), dirt, sand);
}

// --- third person ---

void WeaponHitBox::OnCreate() {
  if (auto* box = GetObject().Get<engine::Collider>()) {
    addDistanceBox = *box;
    box->SetEnabled(false);
  }
}

// Opening doesn't clear the list, so the window must be closed between two swings for the same
// target to be hit again.
void WeaponHitBox::SetCheckHitbox(bool isCheck) {
  isCheckHitbox = isCheck;
  if (auto* box = addDistanceBox.TryGet()) box->SetEnabled(isCheck);
  if (!isCheck) alreadyHit.clear();
}

// Handling both events alike also catches a collider that already lay inside the volume when
// contact was first reported outside the window.
void WeaponHitBox::OnTriggerEnter(engine::Collider& other) {
  OnTriggerStay(other);
}

void WeaponHitBox::OnTriggerStay(engine::Collider& other) {
  if (!isCheckHitbox || !engine::Layers::Contains(whatIsHittable, other.GetObject().Layer())) return;
  UseHitbox(other);
}

void WeaponHitBox::UseHitbox(engine::Collider& hitCollider) {
  if (heldItem == nullptr) return;
  // The weapon swings through its own wielder's body; that is never a hit.
  if (IsOwnBody(hitCollider, wielder.TryGet())) return;
  Hitable* target = TargetOf(hitCollider);
  if (target == nullptr) return;
  bool seen = std::any_of(alreadyHit.begin(), alreadyHit.end(),
                          [&](const engine::Ref<Hitable>& h) { return h.TryGet() == target; });
  if (seen) return;
  // Recorded before the blow, and without asking canHitMoreThanOnce, since the stay event repeats
  // for as long as the contact lasts.
  alreadyHit.emplace_back(*target);
  auto roll = PowerupCalculations::GetDamageMultiplier(FallingNow(), -1);
  glm::vec3 eye = playerCam ? playerCam->transform().Position() : transform().Position();
  // Falloff is fixed at 1 and critical comes from this target's own roll, so nothing carries over
  // from targets hit earlier in the window.
  MeleeOutcome out = Strike(*target, hitCollider, *heldItem, roll, 1, roll.crit, eye, false);
  AfterStrike(roll, hitCollider.ClosestPoint(eye), out.damage);
}

void WeaponHitBox::ShovelHitGround(engine::Collider& other) {
  DigGround(other, transform().Position(), dirt, sand);
}

}  // namespace borl
