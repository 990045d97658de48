#include "items/pickups/LocalBag.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "net/client/ClientSend.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

constexpr const char* kPickupSound = "pickup";

// The rest of a stack lands this far above the player's origin, so that it falls in front of the feet.
constexpr float kDropRaise = 0.5f;

// TODO(InventoryUI): InventoryUI::Instance->AddItemToInventory(stack), which returns what did not fit. When the
// bag throws that rest into the world itself, Give must not drop it a second time. Without a bag nothing fits,
// and the rest rule below keeps every item in the world.
int32_t AddToBag(const InventoryItem& stack) {
  return stack.amount;
}

}  // namespace

int32_t LocalBag::Give(const InventoryItem& stack) {
  if (stack.amount <= 0) return 0;
  int32_t rest = AddToBag(stack);
  int32_t taken = stack.amount - rest;
  if (taken > 0) PlayPickupSound();
  if (rest > 0) {
    engine::log::Info("bag is full, dropping {} {}", rest, stack.name);
    glm::vec3 at(0);
    if (auto* body = PlayerMovement::Instance.TryGet()) at = body->GetObject().transform().Position();
    ClientSend::DropItemAtPosition(stack.id, rest, at + glm::vec3(0, kDropRaise, 0));
  }
  return taken;
}

bool LocalBag::CanTake(const InventoryItem& /*stack*/) {
  // TODO(InventoryUI): InventoryUI::Instance->CanPickup(&stack); without a bag there is no room.
  return false;
}

bool LocalBag::CoolingDown() {
  // TODO(InventoryUI): InventoryUI::pickupCooldown.
  return false;
}

}  // namespace borl

namespace borl {

int32_t LocalBag::GetMoney() {
  // TODO(InventoryUI): InventoryUI::Instance->GetMoney().
  return 0;
}

void LocalBag::UseMoney(int32_t /*amount*/) {
  // TODO(InventoryUI): InventoryUI::Instance->UseMoney(amount).
}

void LocalBag::PlayPickupSound() {
  static engine::Ref<engine::AudioSource> source;
  auto& sounds = engine::SoundLibrary::Get();
  if (!sounds.HasSound(kPickupSound)) return;
  if (!source) source = engine::Object::Create("PickupSfx").Add<engine::AudioSource>();
  source->PlayOneShot(sounds.Sound(kPickupSound));
}

}  // namespace borl
