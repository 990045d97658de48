/*
 * Keeps one pet object per owner and moves it each frame. Both ways to change the pet go through
 * Replace, which removes the old pet, makes the new one from the PetManager record and returns the
 * id to announce. The callers differ only in when they send it: a frame later at the start, at
 * once in SwitchPet. OnUpdate then works on the references Replace has stored.
 */
#include "ui/pets/PetFollow.h"

#include "engine/animation/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "engine/ui/WorldOverlay.h"
#include "net/client/ClientSend.h"
#include "ui/pets/PetKinds.h"
#include "ui/pets/PetManager.h"

namespace borl {
namespace {

constexpr int32_t kNoAnnouncement = -1;
constexpr const char* kRun = "Run";

void SetRun(engine::Animator* animator, bool run) {
  if (animator != nullptr) animator->SetBool(kRun, run);
}

}  // namespace

std::string PetFollow::LabelText(bool own, const std::string& owner) {
  return std::string(own ? "<color=#00FF00>" : "<color=#FFFF00>") + owner + "的宠物</color>";
}

void PetFollow::OnCreate() {
  // Runs at creation so that a waiting equip request is already the stored selection when OnStart
  // reads it.
  PetKinds::TakeOverEquipRequest();
}

void PetFollow::OnStart() {
  // Other players' avatars start without a pet and get one through SwitchPet.
  if (!IsMainPlayer) return;
  int32_t announce = Replace(PetKinds::Selected());
  if (announce != kNoAnnouncement) StartRoutine(AnnounceNextFrame(announce));
}

engine::Routine PetFollow::AnnounceNextFrame(int32_t id) {
  co_await engine::NextFrame{};
  ClientSend::SendSwitchPet(id);
}

void PetFollow::SwitchPet(int32_t id) {
  int32_t announce = Replace(id);
  if (announce != kNoAnnouncement) ClientSend::SendSwitchPet(announce);
}

int32_t PetFollow::Replace(int32_t id) {
  engine::log::Info("SwitchPet petID:{}..........", id);
  bool hadPet = false;
  if (auto* old = PetInstance.TryGet()) {
    old->Destroy();
    hadPet = true;
  }
  // All three references are cleared before the lookup, so a return without a new pet leaves
  // nothing pointing at the old one and OnUpdate stops at its first check.
  PetInstance.Reset();
  anim.Reset();
  PetName.Reset();
  const PetManager::Pet* record = nullptr;
  if (auto* table = PetManager::instance.TryGet()) record = table->GetPetByID(id);
  // An unknown id, a missing table and a record without a make all end here, after the old pet is
  // gone.
  if (record == nullptr || !record->make) {
    // Taking a following pet off is news to the others; a start without a pet is not.
    return IsMainPlayer && hadPet ? PetKinds::kNoPet : kNoAnnouncement;
  }

  glm::vec3 at = transform().Position() + glm::vec3(-kBeside, 0, 0);
  engine::Object& pet = engine::Object::Instantiate(record->make, at);
  PetInstance = pet;
  // A pet without an animator or a label still follows; each later use checks its reference.
  if (auto* animator = pet.GetInChildren<engine::Animator>(true)) {
    anim = *animator;
    animator->SetBool(kRun, false);
  }
  if (auto* label = pet.GetInChildren<engine::ui::WorldLabel>(true)) PetName = *label;
  RefreshLabel();
  speed = record->moveSpeed;
  return IsMainPlayer ? id : kNoAnnouncement;
}

void PetFollow::RefreshLabel() {
  auto* label = PetName.TryGet();
  if (label == nullptr) return;
  // The player record keeps the owner's name under the avatar's object name.
  const auto& store = engine::Runtime::Current().Service<engine::KeyValueStore>();
  label->text = LabelText(IsMainPlayer, store.GetString(GetObject().Name()));
}

void PetFollow::OnUpdate() {
  auto* pet = PetInstance.TryGet();
  if (pet == nullptr) return;
  glm::vec3 owner = transform().Position();
  glm::vec3 at = pet->transform().Position();
  pet->transform().SetRotation(engine::LookRotation(owner - at));
  float gap = glm::distance(owner, at);
  // Beyond 100 the pet is put on its owner and stops running; from 5 to 100 it closes in; nearer
  // than 5 it stands and only turns.
  if (gap > kFarDistance) {
    pet->transform().SetPosition(owner);
    SetRun(anim.TryGet(), false);
  } else if (gap >= kCatchUpDistance) {
    // The step is a share of the gap, so the pet slows as it nears. With speed 0.5, a frame of
    // 0.02 s and a gap of 10, it moves 0.1.
    glm::vec3 next = engine::Lerp(at, owner, engine::Time::DeltaTime() * speed);
    pet->transform().SetPosition(next);
    // Judged by the gap left after the step: 9.9 keeps the run on, 4.99 ends it.
    SetRun(anim.TryGet(), glm::distance(owner, next) >= kCatchUpDistance);
  }
  // Read from the store again each frame, so a name stored after the pet was made still reaches
  // the label.
  RefreshLabel();
}

void PetFollow::OnDestroy(engine::DestroyReason reason) {
  // The pet is not a child of its owner, so it goes with the owner who leaves.
  if (reason != engine::DestroyReason::Killed) return;
  if (auto* pet = PetInstance.TryGet()) pet->Destroy();
}

}  // namespace borl
