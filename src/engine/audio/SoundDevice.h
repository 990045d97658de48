// The sound device service: the voices that audio sources play, the listener, and the output they are mixed
// into. It starts silent; Open() connects it to the system's default output. Without an output, or when that
// output goes away, everything still works and keeps time (a sound still plays for its length, a delayed one
// still starts late) and nothing is heard; no call throws.
//
// The listener hears from the object of the most recently enabled AudioListener, with a master volume and a
// low-pass cut-off in hertz that muffles everything (under water, at low health). Each frame's end moves the
// listener and every playing voice to where their objects are.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace audio {
class OpenAlOutput;
}

class AudioListener;
class AudioSource;

enum class SoundOutput {
  None,      ///< silent
  Default,   ///< the system's sound output
  Loopback,  ///< mixed into memory on request
};

class SoundDevice : public Module {
 public:
  /// A cut-off at or above this leaves the sound untouched.
  static constexpr float kOpenCutoffHz = 22000.0f;
  static constexpr int kLoopbackRate = 44100;

  SoundDevice();
  ~SoundDevice() override;
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  /// The current runtime's device.
  static SoundDevice& Get();

  /// Connects to the system's default output; false, and silence, when there is none.
  bool Open();
  /// Connects to an output that mixes only in RenderMix: tests and offline renders.
  bool OpenLoopback(int sampleRate = kLoopbackRate);
  /// Back to silence; playing sounds keep their time and are heard again on the next Open.
  void Close();
  SoundOutput Output() const;

  // --- the listener ---
  float masterVolume = 1.0f;        ///< 0..1
  float lowPassHz = kOpenCutoffHz;  ///< cut-off of the low-pass over everything heard
  /// Where the listener heard from at the last frame's end.
  Vec3 ListenerPosition() const { return listenerPosition_; }
  Quat ListenerRotation() const { return listenerRotation_; }
  /// The mixer filter's high gain (0..1) that puts its -3 dB point at `cutoffHz`.
  static float HighGainFor(float cutoffHz);

  /// Stereo frames mixed by a loopback output, interleaved left, right; empty for other outputs.
  std::vector<float> RenderMix(size_t frames);
  /// Voices playing, waiting for their delay or paused.
  size_t VoiceCount() const;

  void OnFrameEnd() override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  struct Voice;
  struct VoiceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: none
  };

  // for AudioSource
  VoiceHandle Start(AudioSource& owner, const ClipPtr& clip, bool oneShot, float volumeScale, float delay);
  void Stop(VoiceHandle handle);
  void StopAll(const AudioSource& owner);
  void SetPaused(VoiceHandle handle, bool paused);
  bool IsPlaying(VoiceHandle handle) const;
  bool IsPaused(VoiceHandle handle) const;
  float TimeOf(VoiceHandle handle) const;
  // for AudioListener
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

  Voice* Find(VoiceHandle handle);
  const Voice* Find(VoiceHandle handle) const;
  void Begin(Voice& voice);
  void Sync(Voice& voice);
  void Advance(Voice& voice, float seconds);
  void Release(Voice& voice);
  void FollowListener();
  void Attach(std::unique_ptr<audio::OpenAlOutput> output);
  uint32_t TakeMixerSource();

  std::unique_ptr<audio::OpenAlOutput> output_;
  std::vector<Voice> voices_;
  std::vector<uint32_t> freeVoices_;
  uint32_t nextGeneration_ = 1;
  uint64_t startCount_ = 0;
  std::vector<Ref<AudioListener>> listeners_;
  Vec3 listenerPosition_{0.0f};
  Quat listenerRotation_{1, 0, 0, 0};
  uint64_t framesSinceCleanup_ = 0;
};

}  // namespace engine
