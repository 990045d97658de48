/*
 * Maps ids to live mobs and publishes itself through Instance. AddMob hands the id to the mob and
 * its hit target as it registers them, and a mob's death removes the entry through HitableMob.
 * Entries are references that can outlive their mob, so Find and the enemy count check each one
 * before use.
 */
#include "combat/mobs/MobManager.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobType.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/WorldOverlay.h"

namespace borl {
namespace {

constexpr const char* kDontCountTag = "DontCount";
constexpr const char* kWoodmanName = "Woodman";

}  // namespace

void MobManager::OnCreate() {
  Instance = *this;
  mobId = 0;
  mobs.clear();
}

void MobManager::OnDestroy(engine::DestroyReason) {
  // Cleared only if it still points here, so a registry that has since taken over Instance keeps
  // it.
  if (Instance.TryGet() == this) Instance.Reset();
}

int32_t MobManager::GetNextId() {
  return mobId++;
}

void MobManager::AddMob(Mob& mob, int32_t id) {
  // Checked before SetId, so a rejected mob keeps its former id as well.
  if (mobs.count(id) != 0) throw std::invalid_argument(fmt::format("mob id {} is registered already", id));
  mob.SetId(id);
  mobs.emplace(id, engine::Ref<Mob>(mob));
  if (attatchDebug && debug) {
    engine::Object& label = engine::Object::Instantiate(debug, mob.transform().Position());
    label.SetParent(&mob.GetObject());
    if (auto* text = label.Get<engine::ui::WorldLabel>()) text->text = "id" + std::to_string(id);
  }
}

void MobManager::RemoveMob(int32_t id) {
  mobs.erase(id);
}

Mob* MobManager::Find(int32_t id) const {
  auto found = mobs.find(id);
  if (found == mobs.end()) return nullptr;
  Mob* mob = found->second.TryGet();
  // A mob already being destroyed counts as gone here, though Contains stays true until its entry
  // is removed.
  if (mob == nullptr || mob->GetObject().IsDestroying()) return nullptr;
  return mob;
}

int MobManager::GetActiveEnemies() const {
  int count = 0;
  for (const auto& [id, ref] : mobs) {
    Mob* mob = ref.TryGet();
    // Dead references and mobs without a type are skipped too. One neutral mob, one woodman and
    // two untagged enemies count as 2.
    if (mob == nullptr || mob->GetObject().CompareTag(kDontCountTag) || mob->mobType == nullptr) continue;
    if (mob->mobType->behaviour == MobType::MobBehaviour::Neutral || mob->mobType->name == kWoodmanName) continue;
    engine::log::Error("Counting enemy: {}", mob->GetObject().Name());
    ++count;
  }
  return count;
}

}  // namespace borl
