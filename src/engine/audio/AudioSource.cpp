/*
 * Passes playback requests to the sound device and remembers one voice handle, that of the
 * source's own clip. Starting a sound needs an active source; stopping, pausing and queries work
 * without that check and fall back to doing nothing, false or 0 when no device is found.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/system/Log.h"

namespace engine {

namespace {
SoundDevice* ExistingDevice() {
  return Runtime::Exists() ? Runtime::Current().FindService<SoundDevice>() : nullptr;
}
}  // namespace

bool AudioSource::CanPlay(const char* what) const {
  if (!IsActiveAndEnabled()) {
    log::Debug("sound: {} on the inactive source of {} ignored", what, Name());
    return false;
  }
  return true;
}

void AudioSource::Play() {
  PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
  if (!CanPlay("play")) return;
  auto& device = SoundDevice::Get();
  // The old voice ends and its handle is cleared before the clip is tested, so playing with a null
  // clip just silences the old one.
  device.Stop(voice_);
  voice_ = {};
  if (!clip) return;
  voice_ = device.Start(*this, clip, false, 1.0f, std::max(seconds, 0.0f));
}

void AudioSource::Stop() {
  if (SoundDevice* device = ExistingDevice()) device->StopAll(*this);
  voice_ = {};
}

void AudioSource::Pause() {
  if (SoundDevice* device = ExistingDevice()) device->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (SoundDevice* device = ExistingDevice()) device->SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const ClipPtr& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("a one-shot")) return;
  // The new voice's handle is dropped, so Pause, IsPlaying and Time do not cover one-shots;
  // StopAll takes the source itself.
  SoundDevice::Get().Start(*this, oneShot, true, volumeScale, 0.0f);
}

bool AudioSource::IsPlaying() const {
  SoundDevice* device = ExistingDevice();
  return device != nullptr && device->IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
  SoundDevice* device = ExistingDevice();
  return device != nullptr && device->IsPaused(voice_);
}

float AudioSource::Time() const {
  SoundDevice* device = ExistingDevice();
  return device != nullptr ? device->TimeOf(voice_) : 0.0f;
}

float AudioSource::DistanceGain(float distance) const {
  // The floor keeps the inverse division off zero, and far >= near keeps the clamp valid. With
  // distances 1 to 5, a listener at 3 hears 0.5 under Linear and 1/3 under Inverse.
  float near = std::max(minDistance, 1e-3f);
  float far = std::max(maxDistance, near);
  float d = std::clamp(distance, near, far);
  if (rolloff == Rolloff::Linear) return far > near ? 1.0f - (d - near) / (far - near) : 1.0f;
  return near / d;
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
