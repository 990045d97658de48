#include "items/pickups/LocalBag.h"

#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/inventory/InventoryUI.h"
#include "net/client/ClientSend.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

// The rest of a stack lands this far above the player's origin, so that it falls in front of the feet.
constexpr float kDropRaise = 0.5f;

}  // namespace

int32_t LocalBag::Give(const InventoryItem& stack) {
  if (stack.amount <= 0) return 0;
  int32_t taken = 0;
  if (auto* bag = InventoryUI::Instance.TryGet()) {
    // The bag throws into the world itself what does not fit, so nothing is dropped here a second time.
    taken = stack.amount - bag->AddItemToInventory(stack);
  } else {
    engine::log::Info("no bag, dropping {} {}", stack.amount, stack.name);
    glm::vec3 at(0);
    if (auto* body = PlayerMovement::Instance.TryGet()) at = body->GetObject().transform().Position();
    ClientSend::DropItemAtPosition(stack.id, stack.amount, at + glm::vec3(0, kDropRaise, 0));
  }
  return taken;
}

bool LocalBag::CanTake(const InventoryItem& stack) {
  auto* bag = InventoryUI::Instance.TryGet();
  return bag != nullptr && bag->CanPickup(&stack);
}

bool LocalBag::CoolingDown() {
  auto* bag = InventoryUI::Instance.TryGet();
  return bag != nullptr && bag->pickupCooldown;
}

}  // namespace borl

namespace borl {

int32_t LocalBag::GetMoney() {
  auto* bag = InventoryUI::Instance.TryGet();
  return bag != nullptr ? bag->GetMoney() : 0;
}

void LocalBag::UseMoney(int32_t amount) {
  if (auto* bag = InventoryUI::Instance.TryGet()) bag->UseMoney(amount);
}

}  // namespace borl
