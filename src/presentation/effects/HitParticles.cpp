/*
 * Chooses between two sounds by call order: SetEffect before OnStart plays a strong sound and sets
 * audioDone, which keeps OnStart from adding the normal one. Tint multiplies whatever colours are
 * there, so it must follow SetEffect, which overwrites them.
 */
#include "presentation/effects/HitParticles.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"

namespace borl {

void HitParticles::SetEffect(HitEffect effect) {
  glm::vec4 colour = HitEffectExtension::GetColor(effect);
  for (auto& ref : particles) {
    auto* system = ref.TryGet();
    if (system == nullptr) continue;
    system->startColor = colour;
    system->startColorB = colour;
    // The count is doubled in place, so a second call would make it four times the authored one.
    if (!system->bursts.empty()) system->bursts.front().count *= 2;
  }
  normalHit = critHit;
  PlayOne(critHit);
  audioDone = true;
}

void HitParticles::Tint(glm::vec4 color) {
  for (auto& ref : particles) {
    auto* system = ref.TryGet();
    if (system == nullptr) continue;
    system->startColor *= color;
    system->startColorB *= color;
  }
}

void HitParticles::OnStart() {
  if (audioDone) return;
  PlayOne(normalHit);
  audioDone = true;
}

void HitParticles::PlayOne(const std::vector<engine::ClipPtr>& clips) {
  auto* source = audio.TryGet();
  if (source == nullptr || clips.empty()) return;
  int pick = engine::Random::Global().Range(0, static_cast<int>(clips.size()));
  source->PlayOneShot(clips[static_cast<size_t>(pick)]);
}

}  // namespace borl
