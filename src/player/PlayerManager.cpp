/*
 * Links a player's record to the components on its object and passes state on to them. The
 * references are looked up on creation; the start step then copies `username` and `id` outwards,
 * so both must be set by then, as later changes are not copied. An empty `onlinePlayer` marks the
 * local record: the avatar setters then do nothing, and damage goes to PlayerStatus instead.
 */
#include "player/PlayerManager.h"

#include "combat/hit/HitableActor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "engine/ui/WorldOverlay.h"
#include "items/Interactable.h"
#include "player/remote/OnlinePlayer.h"
#include "player/vitals/PlayerStatus.h"
#include "world/registry/ResourceManager.h"

namespace borl {

void PlayerManager::OnCreate() {
  collider = GetObject().GetInChildren<engine::Collider>(true);
  hitable = GetObject().GetInChildren<HitableActor>(true);
  onlinePlayer = GetObject().Get<OnlinePlayer>();
}

void PlayerManager::OnStart() {
  if (auto* label = nameText.TryGet()) label->text = username;
  if (auto* target = hitable.TryGet()) target->id = id;
  // The pet's label reads its owner's name under the name of the owner's object.
  engine::Runtime::Current().Service<engine::KeyValueStore>().SetString(GetObject().Name(), username);
}

void PlayerManager::SetDesiredPosition(glm::vec3 position) {
  if (auto* avatar = onlinePlayer.TryGet()) avatar->desiredPos = position;
}

void PlayerManager::SetDesiredRotation(float orientationY, float orientationX) {
  auto* avatar = onlinePlayer.TryGet();
  if (avatar == nullptr) return;
  avatar->orientationY = orientationY;
  avatar->orientationX = orientationX;
}

void PlayerManager::SetHpRatio(float hpRatio) {
  if (auto* avatar = onlinePlayer.TryGet()) avatar->hpRatio = hpRatio;
}

void PlayerManager::SetArmor(int32_t armorSlot, int32_t itemId) {
  engine::log::Info("SetArmor Index:{}  itemId:{}", armorSlot, itemId);
  if (auto* avatar = onlinePlayer.TryGet()) avatar->SetArmor(armorSlot, itemId);
}

void PlayerManager::RemoveGrave() {
  if (graveId == -1) return;
  if (auto* registry = ResourceManager::Instance.TryGet()) {
    if (auto found = registry->list.find(graveId); found != registry->list.end()) {
      // A grave's id is drawn during play, so it stays out of the saved game's list of removed objects.
      engine::Ref<engine::Object> grave = found->second;
      // `grave` holds its own reference because erasing the entry invalidates `found`.
      registry->list.erase(found);
      if (auto* interactable = grave ? grave->GetInChildren<Interactable>(true) : nullptr) interactable->RemoveObject();
    }
  }
  // Cleared even when the registry held no such grave, so a repeated call returns at the first
  // test.
  graveId = -1;
}

void PlayerManager::DamagePlayer(int hpLeft) {
  if (!onlinePlayer) {
    if (auto* status = GetObject().Get<PlayerStatus>()) status->Damage(hpLeft, PlayerStatus::DamageType::Mob, false);
    return;
  }
  // An `hpLeft` of 25 gives 25 / 100 = 0.25 of the bar.
  SetHpRatio(static_cast<float>(hpLeft) / kFullHp);
}

}  // namespace borl
