/*
 * Carries the shrine's fight from the first press to the crumbling stone. Interact only sends a
 * request; the host answers it in ServerExecute, which picks one mob kind, places the wave and
 * passes the mob ids both to its own StartShrine and to the peers. From then on CheckLights polls
 * this peer's mob registry against mobIds, so the lamps need no further messages. Once the whole
 * wave is gone the polling ends, and delayed calls drop the reward on the host and remove the
 * shrine.
 */
#include "items/shrines/ShrineInteractable.h"

#include <algorithm>

#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "core/achievements/AchievementManager.h"
#include "core/match/GameLoop.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/ItemManager.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/server/ServerSend.h"
#include "world/registry/ResourceManager.h"

namespace borl {

// The flag is not set here but in StartShrine, so a second press before the answer arrives may
// send another request; ServerExecute turns that one away.
void ShrineInteractable::Interact() {
  if (started) return;
  ClientSend::StartCombatShrine(id);
  if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->StartBattleTotem();
}

const MobType* ShrineInteractable::SelectWaveType() {
  auto* spawner = MobSpawner::Instance.TryGet();
  if (spawner == nullptr) return nullptr;
  // The night table's weighted pick as it stands two days on; without a host loop (a bare scene), any hostile
  // kind that is neither a boss nor a camp's woodman.
  if (auto* loop = GameLoop::Instance.TryGet()) {
    // A loop that yields no kind falls through to the list below instead of ending the search.
    if (const MobType* pick = loop->SelectMobToSpawn(true)) return pick;
  }
  std::vector<const MobType*> hostile;
  for (const MobType& type : spawner->allMobs) {
    if (type.behaviour != MobType::MobBehaviour::Neutral && !type.boss && type.name != "Woodman") {
      hostile.push_back(&type);
    }
  }
  if (hostile.empty()) return nullptr;
  return hostile[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(hostile.size())))];
}

void ShrineInteractable::ServerExecute(int32_t /*fromClient*/) {
  if (started) return;
  // Every slot begins as kNoMob and is overwritten only by a successful spawn. If ids 40, 41 and
  // 42 are drawn and the second ray misses, the wave is {40, -1, 42} and one lamp lights at the
  // first check. Without a mob kind all three stay -1 and the shrine finishes at once.
  std::vector<int32_t> wave(kWaveSize, kNoMob);
  const MobType* type = SelectWaveType();
  auto* spawner = MobSpawner::Instance.TryGet();
  glm::vec3 at = GetObject().transform().Position();
  auto& random = engine::Random::Global();
  for (int slot = 0; slot < kWaveSize && type != nullptr && spawner != nullptr; ++slot) {
    int32_t mobId = MobManager::GetNextId();
    // The ray starts 100 above the shrine and is 200 long, so it finds ground as far as 100 below
    // the shrine's own height.
    glm::vec3 origin = at + glm::vec3(random.Range(-1.0f, 1.0f) * kSpawnSpread, kSpawnRayHeight,
                                      random.Range(-1.0f, 1.0f) * kSpawnSpread);
    auto hit = engine::PhysicsWorld::Get().Raycast(origin, glm::vec3(0, -1, 0), kSpawnRayLength, whatIsGround);
    if (!hit) continue;  // the drawn id stays unused and the slot counts as killed
    if (spawner->ServerSpawnNewMob(mobId, type->id, hit->point, kWaveMultiplier, 1, Mob::BossType::None, -1)) {
      wave[static_cast<size_t>(slot)] = mobId;
    }
  }
  // StartShrine takes its list by value, so the wave is still whole for the message below. It also
  // sets the started flag that stops a second wave.
  StartShrine(wave);
  ServerSend::ShrineStart(wave, id);
}

void ShrineInteractable::StartShrine(std::vector<int32_t> ids) {
  mobIds = std::move(ids);
  started = true;
  // Cancelling first keeps a single repeating check even if the shrine is started twice.
  CancelInvoke(&ShrineInteractable::CheckLights);
  Every(kCheckRate, &ShrineInteractable::CheckLights);
  if (auto* trigger = interactCollider.TryGet()) trigger->Destroy();
}

int ShrineInteractable::KilledCount() const {
  auto* registry = MobManager::Instance.TryGet();
  int killed = 0;
  for (int32_t mob : mobIds) {
    // Gone means absent from this peer's registry, whatever the cause; without a registry the
    // whole wave counts as gone.
    if (mob == kNoMob || registry == nullptr || registry->Find(mob) == nullptr) ++killed;
  }
  return killed;
}

void ShrineInteractable::CheckLights() {
  int killed = KilledCount();
  // Lamps follow the count, not the slot: if only the third mob dies, the first lamp lights. The
  // second bound covers a shrine with fewer lamps than mobs.
  for (int lamp = 0; lamp < killed && lamp < static_cast<int>(lights.size()); ++lamp) {
    if (auto* renderer = lights[static_cast<size_t>(lamp)].TryGet(); renderer != nullptr && lightMat) {
      renderer->SetMaterial(lightMat);
    }
  }
  if (killed < kWaveSize) return;
  // The finish must be scheduled once. Left running, the check would fire again 0.5 and 1.0
  // seconds later, both before the 1.33 second delay is over, and queue further rewards.
  CancelInvoke(&ShrineInteractable::CheckLights);
  if (LocalClient::serverOwner) Invoke(&ShrineInteractable::DropPowerup, kFinishDelay);
  if (destroyShrineFx) engine::Object::Instantiate(destroyShrineFx, GetObject().transform().Position());
  Invoke(&ShrineInteractable::DestroyShrine, kFinishDelay);
}

void ShrineInteractable::DropPowerup() {
  auto* items = ItemManager::Instance.TryGet();
  if (items == nullptr) return;
  const Powerup& powerup = items->GetRandomPowerup(kWhiteWeight, kBlueWeight, kOrangeWeight);
  // One id serves both the host's own drop and the message, so peers name the same pickup alike.
  int32_t objectId = ItemManager::GetNextId();
  glm::vec3 at = GetObject().transform().Position();
  items->DropPowerupAtPosition(powerup.id, at, objectId);
  ServerSend::DropPowerupAtPosition(powerup.id, objectId, at);
}

void ShrineInteractable::DestroyShrine() {
  auto* registry = ResourceManager::Instance.TryGet();
  // A shrine that was never registered still goes.
  if (registry == nullptr || !registry->RemoveInteractItem(id)) RemoveObject();
}

void ShrineInteractable::RemoveObject() {
  engine::Object& object = GetObject();
  // Destroying the parent takes along everything placed beside this object under it.
  engine::Object* root = object.Parent() != nullptr ? object.Parent() : &object;
  root->Destroy();
}

}  // namespace borl
