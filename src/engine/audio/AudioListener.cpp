/*
 * Enrols the component with the sound device on enable, and withdraws it on disable if the device
 * is found.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/SoundDevice.h"

namespace engine {

void AudioListener::OnEnable() {
  SoundDevice::Get().AddListener(*this);
}

void AudioListener::OnDisable() {
  if (auto* device = Runtime::Current().FindService<SoundDevice>()) device->RemoveListener(*this);
}

}  // namespace engine
