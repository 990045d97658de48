/*
 * Sets a random clip and pitch on the source before starting it, replacing what it held. With
 * playOnAwake this happens in OnCreate, so the sounds must already be authored by then.
 */
#include "presentation/effects/RandomSfx.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"

namespace borl {

void RandomSfx::OnCreate() {
  if (!source) source = GetObject().Get<engine::AudioSource>();
  if (playOnAwake) Randomize(0);
}

void RandomSfx::Randomize(float delay) {
  auto* audio = source.TryGet();
  if (audio == nullptr || sounds.empty()) return;
  auto& random = engine::Random::Global();
  audio->clip = sounds[static_cast<size_t>(random.Range(0, static_cast<int>(sounds.size())))];
  audio->pitch = random.Range(minPitch, maxPitch);
  if (delay > 0) {
    audio->PlayDelayed(delay);
  } else {
    audio->Play();
  }
}

}  // namespace borl
