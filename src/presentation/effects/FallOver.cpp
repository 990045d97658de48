/*
 * Runs a fall in three phases from OnUpdate: tipping until restAngle, lying for lieTime, then
 * sinking until the object destroys itself. OnCreate fills in a pose and a direction, which Copy
 * and SetAwayFrom then replace, in either order.
 */
#include "presentation/effects/FallOver.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace borl {

void FallOver::OnCreate() {
  base_ = transform().Position();
  standing_ = transform().Rotation();
  // Until told otherwise it falls some way at random, so a tree felled by nobody in particular still falls.
  float a = engine::Random::Global().Range(0.0f, 6.2831853f);
  SetAwayFrom(glm::vec3(std::cos(a), 0, std::sin(a)));
}

void FallOver::Copy(const engine::Transform& tree) {
  base_ = tree.Position();
  standing_ = tree.Rotation();
  scale_ = tree.LocalScale().y;
  transform().SetPositionAndRotation(base_, standing_);
  transform().SetLocalScale(tree.LocalScale());
}

void FallOver::SetAwayFrom(glm::vec3 dir) {
  glm::vec3 away(-dir.x, 0, -dir.z);
  // A zero or purely vertical direction has no level part to normalise, so the earlier fall
  // direction stays.
  if (glm::length(away) < 1e-4f) return;
  fallDir_ = glm::normalize(away);
  // Tipping towards fallDir turns the trunk's up axis about this one.
  axis_ = glm::normalize(glm::cross(glm::vec3(0, 1, 0), fallDir_));
}

void FallOver::OnUpdate() {
  float dt = engine::Time::DeltaTime();
  if (!landed_) {
    angularSpeed_ += angularAcceleration * dt;
    // The speed grows before the angle does; at the default 260 and 86 the fall takes about 0.8
    // seconds.
    angle_ = std::min(restAngle, angle_ + angularSpeed_ * dt);
    // Multiplying on the left tips the trunk about a world axis, whatever way the tree was turned.
    transform().SetRotation(glm::angleAxis(glm::radians(angle_), axis_) * standing_);
    if (angle_ >= restAngle) Land();
    return;
  }
  lying_ += dt;
  if (lying_ < lieTime) return;
  // With the defaults, 1.95 seconds after landing gives 0.5, so 1.25 metres deep at scale 1.
  float sunk = std::min(1.0f, (lying_ - lieTime) / sinkTime);
  transform().SetPosition(base_ - glm::vec3(0, sinkDepth * scale_ * sunk, 0));
  if (sunk >= 1) GetObject().Destroy();
}

void FallOver::Land() {
  landed_ = true;
  if (auto* source = thud.TryGet()) source->Play();
  if (landFx) engine::Object::Instantiate(landFx, base_ + fallDir_ * (height * scale_));
}

}  // namespace borl
