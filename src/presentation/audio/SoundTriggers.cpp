/*
 * Each component waits for one event (being enabled, an animation message, a click or its own
 * start) and then plays or spawns what it was given. A missing source, template or place means
 * silence, not an error. The two interface components go through UiSfx's static click and so hold
 * no source of their own.
 */
#include "presentation/audio/SoundTriggers.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "presentation/audio/UiSfx.h"
#include "presentation/effects/RandomSfx.h"

namespace borl {

namespace {
constexpr const char* kBuildTag = "Build";
}  // namespace

void SfxOnEnable::OnEnable() {
  if (auto* s = sfx.TryGet()) s->Play();
}

void PlayAnimationSfx::OnCreate() {
  OnMessage("Play", &PlayAnimationSfx::Play);
}

void PlayAnimationSfx::Play() {
  if (auto* s = sfx.TryGet()) s->Play();
}

void SpawnSfx::OnCreate() {
  OnMessage("SpawnSound", &SpawnSfx::SpawnSound);
}

void SpawnSfx::SpawnSound() {
  auto* at = pos.TryGet();
  if (!startCharge || at == nullptr) return;
  engine::Object::Instantiate(startCharge, at->transform().Position());
}

void ButtonSfx::OnPointerClick(engine::ui::PointerEventData&) {
  UiSfx::PlayClick();
}

void PlayButtonSound::OnCreate() {
  if (!button) button = GetObject().Get<engine::ui::Button>();
  // The lambda captures nothing, so it does not depend on this component staying alive.
  if (auto* b = button.TryGet()) b->onClick.AddListener([] { UiSfx::PlayClick(); });
}

void FootStep::OnStart() {
  auto* sfx = randomSfx.TryGet();
  if (sfx == nullptr) return;
  auto floor =
      engine::PhysicsWorld::Get().Raycast(transform().Position(), glm::vec3(0, -1, 0), kFloorRay, whatIsGround);
  // A build is tagged at its root; its floors' colliders may lie on its parts.
  bool built = false;
  // Climbs from the hit collider's object through its parents until the tag matches or the root is
  // passed. A ray that hits nothing starts at null and leaves built false.
  for (engine::Object* o = floor && floor->collider ? &floor->collider->GetObject() : nullptr; o != nullptr && !built;
       o = o->Parent()) {
    built = o->CompareTag(kBuildTag);
  }
  if (built && !woodSfx.empty()) sfx->sounds = woodSfx;
  sfx->Randomize(0);
}

}  // namespace borl
