/*
 * Records which builds touch each other and brings down those cut off from the ground. Trigger
 * contacts fill the neighbour list and the ground flag until a timed call removes the trigger.
 * When a build is killed, it marks itself destroyed, then has each neighbour search for the ground
 * and hits those that find none. Their own destruction repeats this, so a collapse spreads
 * outwards step by step.
 */
#include "items/building/BuildDestruction.h"

#include <algorithm>

#include "combat/hit/Hitable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"

namespace borl {

void BuildDestruction::OnCreate() {
  Invoke(&BuildDestruction::CheckDirectlyGrounded, kGroundCheckDelay);
}

void BuildDestruction::OnStart() {
  for (auto* box : GetObject().GetAll<engine::BoxCollider>()) {
    if (!box->IsTrigger()) continue;
    // A side of 2 becomes 2.2, reaching 0.1 further at each end. Only the first trigger box found
    // is grown and remembered.
    box->SetSize(box->Size() * kTriggerGrowth);
    trigger = *box;
    break;
  }
}

void BuildDestruction::OnTriggerEnter(engine::Collider& other) {
  RecordContact(other);
}

void BuildDestruction::RecordContact(engine::Collider& other) {
  engine::Object& object = other.GetObject();
  if (object.Layer() == engine::Layers::NameToLayer(kGroundLayer)) {
    directlyGrounded = true;
    connectedToGround = true;
    return;
  }
  if (!object.CompareTag(kBuildTag)) return;
  auto* neighbour = object.Get<BuildDestruction>();
  if (neighbour == nullptr || neighbour == this) return;
  // A neighbour can be reported more than once, for instance through several colliders, but is
  // listed once.
  bool known = std::any_of(otherBuilds.begin(), otherBuilds.end(),
                           [neighbour](const engine::Ref<BuildDestruction>& b) { return b.TryGet() == neighbour; });
  if (known) return;
  otherBuilds.emplace_back(*neighbour);
  engine::log::Debug("added a build: {}", object.Name());
}

void BuildDestruction::CheckDirectlyGrounded() {
  if (auto* box = trigger.TryGet()) box->Destroy();
  trigger.Reset();
}

// Depth-first search over the contacts. The visited list ends loops such as two builds that list
// each other.
bool BuildDestruction::IsDirectlyGrounded(std::vector<const BuildDestruction*>& alreadyChecked) const {
  if (directlyGrounded) return true;
  for (const auto& ref : otherBuilds) {
    const BuildDestruction* n = ref.TryGet();
    if (n == nullptr || n->destroyed) continue;
    if (std::find(alreadyChecked.begin(), alreadyChecked.end(), n) != alreadyChecked.end()) continue;
    alreadyChecked.push_back(n);
    if (n->IsDirectlyGrounded(alreadyChecked)) return true;
  }
  return false;
}

void BuildDestruction::CollapseNeighbours() {
  // Each neighbour searches for the ground on its own: a list shared between them would keep a neighbour from
  // going back through builds that an earlier search visited, and builds still standing on the ground would fall.
  for (auto it = otherBuilds.rbegin(); it != otherBuilds.rend(); ++it) {
    BuildDestruction* neighbour = it->TryGet();
    if (neighbour == nullptr || neighbour->destroyed) continue;
    // Starts with this build, so no path to the ground can lead through it. In a row A, B, C with
    // only A on the ground, destroying B leaves A standing, while C finds nothing and falls.
    std::vector<const BuildDestruction*> alreadyChecked{this};
    if (!neighbour->IsDirectlyGrounded(alreadyChecked)) neighbour->DestroyBuild();
  }
}

void BuildDestruction::DestroyBuild() {
  auto* hitable = GetObject().Get<Hitable>();
  if (hitable == nullptr) return;
  // The damage equals the remaining hit points, so one hit is enough.
  hitable->Hit(hitable->hp, 1, HitEffect::Crit, transform().Position(), WeaponHitType::Undefined);
}

void BuildDestruction::OnDestroy(engine::DestroyReason reason) {
  // Set before the collapse, because the neighbours' searches skip builds that carry this flag.
  destroyed = true;
  // A scene torn down, or the game quitting, destroys nothing in the match.
  if (reason != engine::DestroyReason::Killed) return;
  CollapseNeighbours();
}

}  // namespace borl
