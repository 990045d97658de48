/*
 * Turns a death into a fallen body dressed as its player was. SetRagdoll first has the builder
 * break the model apart, then picks a source by id: the hotbar and PlayerStatus for the local
 * player, the avatar in the player's record for another one. Both paths end in WeaponInHand and
 * SetArmor, which dress the body's own anchors.
 */
#include "player/remote/PlayerRagdoll.h"

#include "combat/hit/TestRagdoll.h"
#include "core/match/GameManager.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/inventory/Hotbar.h"
#include "net/client/LocalClient.h"
#include "player/Dressing.h"
#include "player/PlayerManager.h"
#include "player/remote/OnlinePlayer.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

// Counts the first step in CameraTarget as well, so its loop adds at most two more.
constexpr int kCameraDepth = 3;

// Null for an unknown id, an empty record or a record without an avatar; SetRagdoll then leaves
// the body undressed.
const OnlinePlayer* AvatarOf(int32_t id) {
  auto found = GameManager::players.find(id);
  if (found == GameManager::players.end() || !found->second) return nullptr;
  auto* record = found->second->Get<PlayerManager>();
  return record != nullptr ? record->onlinePlayer.TryGet() : nullptr;
}

}  // namespace

void PlayerRagdoll::SetRagdoll(int32_t id, glm::vec3 dir) {
  engine::log::Info("SetRagdoll id:{}", id);
  if (auto* builder = ragdoll.TryGet()) builder->MakeRagdoll(dir);
  if (id == LocalClient::myId) {
    if (auto* hotbar = Hotbar::Instance.TryGet(); hotbar != nullptr && hotbar->HeldId() >= 0) {
      WeaponInHand(hotbar->HeldId());
    }
    if (auto* status = PlayerStatus::Instance.TryGet()) {
      for (int slot = 0; slot < kArmorSlots; ++slot) {
        int32_t worn = status->armor[static_cast<size_t>(slot)];
        if (worn >= 0) SetArmor(slot, worn);
      }
    }
    return;
  }
  const OnlinePlayer* avatar = AvatarOf(id);
  if (avatar == nullptr) return;
  WeaponInHand(avatar->currentWeaponId);
  // Only what showed on the avatar at that moment.
  for (int slot = 0; slot < kArmorSlots; ++slot) {
    if (avatar->ShowsArmor(slot)) SetArmor(slot, avatar->armorIds[static_cast<size_t>(slot)]);
  }
}

void PlayerRagdoll::WeaponInHand(int32_t itemId) {
  if (auto* hand = weapon.TryGet()) Dress(*hand, itemId);
}

void PlayerRagdoll::SetArmor(int32_t armorSlot, int32_t itemId) {
  engine::log::Info("armor slot: {}, item id: {}", armorSlot, itemId);
  if (armorSlot < 0 || armorSlot >= kArmorSlots) return;
  auto at = static_cast<size_t>(armorSlot);
  if (auto* anchor = armor[at].TryGet()) Dress(*anchor, itemId);
  // Hides what lies under the piece while one is worn, and brings it back when the slot is emptied
  // with a negative id.
  if (auto* covered = coveredBy[at].TryGet()) covered->SetActive(itemId < 0);
}

engine::Object* PlayerRagdoll::CameraTarget() {
  // The model leaves the root when it comes apart: the first step goes through the builder's model.
  engine::Object* at = &GetObject();
  if (ragdoll && ragdoll->cow) {
    at = ragdoll->cow.TryGet();
  } else if (at->ChildCount() > 0) {
    at = &at->Child(0);
  }
  // Starts at 1 because the first step is already taken, and stops early at an object without
  // children, so the result is never null.
  for (int depth = 1; depth < kCameraDepth && at->ChildCount() > 0; ++depth) at = &at->Child(0);
  return at;
}

}  // namespace borl
