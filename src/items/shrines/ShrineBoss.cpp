/*
 * Runs a shrine that summons a boss once and then disappears, and the guardian whose gem shows its
 * colour. Interact only sends a request; ServerExecute announces the summoning and schedules
 * SpawnBoss, while AllExecute plays the effect and schedules the removal. Boss supplies the same
 * choice to the prompt, the chat line and the spawn, since it depends only on the id, the name
 * list and the mob table.
 */
#include "items/shrines/ShrineBoss.h"

#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "core/boat/Boat.h"
#include "core/match/GameManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "net/client/ClientSend.h"
#include "net/server/Server.h"
#include "net/server/ServerSend.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

// The chat line's sender for the game's own announcements.
constexpr int32_t kSystemSender = -1;

}  // namespace

// --- ShrineBoss ---

const MobType* ShrineBoss::Boss() const {
  auto* spawner = MobSpawner::Instance.TryGet();
  if (spawner == nullptr || bossNames.empty()) return nullptr;
  // The shrine's id chooses where the list starts, so shrines differ and every peer names the same boss; a kind
  // the table lacks gives way to the next.
  size_t start = static_cast<size_t>(static_cast<uint32_t>(id)) % bossNames.size();
  // With three names and id 7 the start is 1, so the names are tried in the order 1, 2, 0. Each is
  // tried once, and none is returned when the table has no match. The result points into the
  // spawner's table, so the caller does not own it.
  for (size_t n = 0; n < bossNames.size(); ++n) {
    const std::string& name = bossNames[(start + n) % bossNames.size()];
    for (const MobType& type : spawner->allMobs) {
      if (type.name == name) return &type;
    }
  }
  return nullptr;
}

float ShrineBoss::BossMultiplierFor(int playersAlive) {
  return kBossScaleBase + kBossScalePerPlayer * static_cast<float>(playersAlive);
}

std::string ShrineBoss::GetName() {
  const MobType* boss = Boss();
  return Prompt() + (boss != nullptr ? boss->showName : std::string());
}

void ShrineBoss::Interact() {
  // The flag is not set here but when the summoning is executed, so a request that goes unanswered
  // can be repeated.
  if (!started) ClientSend::Interact(id);
}

void ShrineBoss::ServerExecute(int32_t fromClient) {
  started = true;
  Invoke(&ShrineBoss::SpawnBoss, kSpawnDelay);
  SpawnDestroyFx();
  const MobType* boss = Boss();
  auto player = Server::PlayerOf(fromClient);
  ServerSend::SendChatMessage(kSystemSender, "",
                              "<color=orange>" + (player ? player->username : std::string()) + " summoned <color=red>" +
                                  (boss != nullptr ? boss->showName : std::string()));
}

void ShrineBoss::AllExecute() {
  started = true;
  SpawnDestroyFx();
  // SpawnBoss reads this object's position when its own delay ends, so where both are scheduled
  // the removal must come later than kSpawnDelay.
  Invoke(&ShrineBoss::RemoveFromResources, kRemoveDelay);
}

void ShrineBoss::SpawnBoss() {
  auto* spawner = MobSpawner::Instance.TryGet();
  const MobType* boss = Boss();
  // Looked up again because this runs after a delay.
  if (spawner == nullptr || boss == nullptr) {
    engine::log::Warn("shrine {} has no boss in the mob table to summon", id);
    return;
  }
  // Players are counted at the spawn, not at the summoning, so a death in between lowers the
  // multiplier. With no game manager the count is 0 and only kBossScaleBase remains.
  int alive = GameManager::instance ? GameManager::instance->GetPlayersAlive() : 0;
  spawner->ServerSpawnNewMob(MobManager::GetNextId(), boss->id, GetObject().transform().Position(), kBossMultiplier,
                             BossMultiplierFor(alive), Mob::BossType::BossShrine, GuardianType());
}

void ShrineBoss::SpawnDestroyFx() {
  if (destroyShrineFx) engine::Object::Instantiate(destroyShrineFx, GetObject().transform().Position());
}

void ShrineBoss::RemoveFromResources() {
  // The registry entry goes first, so the id is not left pointing to a destroyed shrine.
  if (auto* registry = ResourceManager::Instance.TryGet()) registry->RemoveInteractItem(id);
  RemoveObject();
}

void ShrineBoss::RemoveObject() {
  // The interactable sits on the shrine's trigger child; the whole shrine goes.
  engine::Object& object = GetObject();
  (object.Parent() != nullptr ? *object.Parent() : object).Destroy();
}

// --- ShrineGuardian ---

void ShrineGuardian::OnStart() {
  // The gem is set both here and in SetType, so the type may be assigned before or after the
  // start.
  ShowGem();
  if (auto* boat = Boat::Instance.TryGet()) boat->guardians.emplace_back(*this);
}

void ShrineGuardian::SetType(int32_t guardianType) {
  type = guardianType;
  ShowGem();
}

void ShrineGuardian::ShowGem() {
  // Types count from kFirstColour, which maps to the first material. A type below it or past the
  // list leaves the gem's present material alone.
  int32_t entry = type - kFirstColour;
  auto* gem = gemRend.TryGet();
  if (gem == nullptr || entry < 0 || entry >= static_cast<int32_t>(gemMats.size())) return;
  gem->SetMaterial(gemMats[static_cast<size_t>(entry)]);
}

}  // namespace borl
