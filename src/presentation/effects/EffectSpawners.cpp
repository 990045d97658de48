/*
 * Instantiates effect templates in answer to a trigger, a clip's message, a timer or the
 * component's own creation. The message-driven components register their handlers in OnCreate, so
 * they react to nothing before that. An unset template spawns nothing and raises no error.
 */
#include "presentation/effects/EffectSpawners.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace borl {
namespace {

constexpr const char* kGroundLayer = "Ground";

}  // namespace

void SmokeLeg::OnTriggerEnter(engine::Collider& other) {
  if (!ready || other.GetObject().Layer() != engine::Layers::NameToLayer(kGroundLayer)) return;
  ready = false;
  // `ready` is public and may have been set by hand while an earlier call was pending; that call
  // would cut the new cooldown short.
  CancelInvoke(&SmokeLeg::GetReady);
  Invoke(&SmokeLeg::GetReady, cooldown);
  if (smokeFx) engine::Object::Instantiate(smokeFx, transform().Position());
}

void SpawnEffect::OnCreate() {
  engine::Camera* camera = engine::Camera::Main();
  if (spawnEffect && camera != nullptr &&
      glm::distance(camera->transform().Position(), transform().Position()) < maxPlayerDistance) {
    engine::Object& effect = engine::Object::Instantiate(spawnEffect, transform().Position());
    // The sound carries exactly as far as the distance within which the effect is made at all.
    if (auto* audio = effect.GetInChildren<engine::AudioSource>()) audio->maxDistance = maxPlayerDistance;
  }
  Destroy();
}

void SpawnFxAtPosition::OnCreate() {
  OnMessage("SpawnFx", &SpawnFxAtPosition::SpawnFx);
}

void SpawnFxAtPosition::SpawnFx(int n) {
  // The index must fit both lists: with three effects and two positions, 2 throws. The sign is
  // tested before the casts, which would turn a negative number into a huge one.
  if (n < 0 || static_cast<size_t>(n) >= fx.size() || static_cast<size_t>(n) >= positions.size()) {
    throw std::out_of_range(GetObject().Name() + ": no effect point " + std::to_string(n));
  }
  auto index = static_cast<size_t>(n);
  // An unset point falls back to this object's own position and rotation.
  engine::Transform& at = positions[index] ? positions[index]->transform() : transform();
  if (fx[index]) engine::Object::Instantiate(fx[index], at.Position(), at.Rotation());
}

void SpawnObjectTimed::OnCreate() {
  Invoke(&SpawnObjectTimed::SpawnObject, time);
}

void SpawnObjectTimed::SpawnObject() {
  if (objectToSpawn) engine::Object::Instantiate(objectToSpawn, transform().Position());
  Destroy();
}

void SpawnStepSmoke::OnCreate() {
  OnMessage("LeftStep", &SpawnStepSmoke::LeftStep);
  OnMessage("RightStep", &SpawnStepSmoke::RightStep);
}

void SpawnStepSmoke::LeftStep() {
  if (stepFx && leftFoot) engine::Object::Instantiate(stepFx, leftFoot->transform().Position());
}

void SpawnStepSmoke::RightStep() {
  if (stepFx && rightFoot) engine::Object::Instantiate(stepFx, rightFoot->transform().Position());
}

}  // namespace borl
