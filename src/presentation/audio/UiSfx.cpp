/*
 * One instance registers itself in Instance, and the static calls reach it there. Each hands
 * PlayLook a constant naming a clip member, a volume and a pitch range. The source is shared, so
 * PlayLook sets all three anew every time, and a later Play is heard with the volume and pitch
 * left behind.
 */
#include "presentation/audio/UiSfx.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"

namespace borl {

const UiSfx::Look UiSfx::kOpenInventory{&UiSfx::openInventory, 0.1f, 0.8f, 1.2f};
const UiSfx::Look UiSfx::kCloseInventory{&UiSfx::closeInventory, 0.1f, 0.8f, 1.2f};
const UiSfx::Look UiSfx::kPickup{&UiSfx::pickupItem, 0.3f, 0.8f, 1.2f};
const UiSfx::Look UiSfx::kArmor{&UiSfx::armor, 0.55f, 0.8f, 1.2f};
const UiSfx::Look UiSfx::kClick{&UiSfx::hover, 0.65f, 0.6f, 0.7f};
const UiSfx::Look UiSfx::kTaskComplete{&UiSfx::tutorialTask, 0.35f, 0.9f, 1.2f};

void UiSfx::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    // The run keeps its first one.
    GetObject().Destroy();
    // Leaves before Instance is assigned, so a duplicate never takes the first one's place.
    return;
  }
  Instance = this;
  if (!audio) audio = GetObject().Get<engine::AudioSource>();
}

void UiSfx::OnDestroy(engine::DestroyReason) {
  // A duplicate being destroyed is not the registered one, and must not clear the registration of
  // the one that stays.
  if (Instance.TryGet() == this) Instance.Reset();
}

void UiSfx::PlayLook(const Look& look) {
  UiSfx* self = Instance.TryGet();
  if (self == nullptr) return;
  auto* source = self->audio.TryGet();
  // The look holds a pointer to member, so the clip is read from the live instance at each play
  // and the constants need no clip themselves.
  const engine::ClipPtr& clip = self->*look.clip;
  if (source == nullptr || !clip) return;
  source->clip = clip;
  source->volume = look.volume;
  source->pitch = engine::Random::Global().Range(look.minPitch, look.maxPitch);
  source->Play();
}

void UiSfx::PlayInventory(bool open) {
  PlayLook(open ? kOpenInventory : kCloseInventory);
}

void UiSfx::PlayPickup() {
  PlayLook(kPickup);
}

void UiSfx::PlayArmor() {
  PlayLook(kArmor);
}

void UiSfx::PlayClick() {
  PlayLook(kClick);
}

void UiSfx::PlayTaskComplete() {
  PlayLook(kTaskComplete);
}

void UiSfx::Play(const engine::ClipPtr& clip) {
  auto* source = audio.TryGet();
  if (source == nullptr || !clip) return;
  source->clip = clip;
  source->Play();
}

}  // namespace borl
