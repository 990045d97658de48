#include "ui/pets/PetFollow.h"

#include "engine/animation/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"

namespace borl {

void PetFollow::SwitchPet(int32_t id) {
  engine::log::Info("SwitchPet petID:{}..........", id);
  if (auto* old = PetInstance.TryGet()) old->Destroy();
  PetInstance.Reset();
  anim.Reset();
  // TODO(PetManager): the pet of `id` from the scene's pet table, made 2 m beside the owner with its label,
  // its following speed, and on the local player client packet 104 with the id (ClientSend::SendSwitchPet).
  // Without the table no id has a pet, so the player is left without one. With it, the local player's body
  // also takes over a pending equip request and switches to the stored "SelectedPet" when it is created.
}

void PetFollow::OnUpdate() {
  auto* pet = PetInstance.TryGet();
  if (pet == nullptr) return;
  glm::vec3 owner = transform().Position();
  glm::vec3 at = pet->transform().Position();
  pet->transform().SetRotation(engine::LookRotation(owner - at));
  float gap = glm::distance(owner, at);
  if (gap > kFarDistance) {
    pet->transform().SetPosition(owner);
    if (auto* a = anim.TryGet()) a->SetBool("Run", false);
    return;
  }
  if (gap < kCatchUpDistance) return;
  glm::vec3 next = engine::Lerp(at, owner, engine::Time::DeltaTime() * speed);
  pet->transform().SetPosition(next);
  if (auto* a = anim.TryGet()) a->SetBool("Run", glm::distance(owner, next) >= kCatchUpDistance);
}

void PetFollow::OnDestroy(engine::DestroyReason reason) {
  // The pet is not a child of its owner, so it goes with the owner who leaves.
  if (reason != engine::DestroyReason::Killed) return;
  if (auto* pet = PetInstance.TryGet()) pet->Destroy();
}

}  // namespace borl
