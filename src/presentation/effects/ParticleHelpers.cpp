/*
 * Playing happens on each enable and turning on each update; an unset reference is simply skipped.
 */
#include "presentation/effects/ParticleHelpers.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"

namespace borl {

void PlayParticlesOnEnable::OnEnable() {
  if (ps) ps->Play(true);
}

void RotateParticles::OnUpdate() {
  if (parent) transform().SetRotation(parent->transform().Rotation());
}

}  // namespace borl
