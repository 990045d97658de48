// A sound player on an object: one clip of its own (the music, an engine hum, a growl) and any number of
// one-shots over it (hits, steps). Flat sources are heard at the listener, the same everywhere; placed ones
// come from their object and fade with distance between `minDistance` and `maxDistance`.
//
// A source plays only while it is active and enabled: hiding its object stops everything it plays, and a
// hidden source costs nothing. Nothing here throws for want of a sound output.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDevice.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Rolloff {
  Inverse,  ///< full volume to minDistance, then minDistance / distance, held from maxDistance on
  Linear,   ///< full volume to minDistance, falling in a straight line to silence at maxDistance
};

class AudioSource : public Component {
 public:
  ClipPtr clip;
  float volume = 1.0f;  ///< 0..1
  float pitch = 1.0f;   ///< 1 plays as recorded; 2 an octave up and twice as fast
  bool loop = false;
  bool playOnEnable = false;
  bool placed = false;  ///< false: flat (2D)
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  Rolloff rolloff = Rolloff::Inverse;

  /// Plays `clip` from its start, cutting what this source's own clip was playing; one-shots go on.
  void Play();
  /// Plays `clip` after `seconds` of real time.
  void PlayDelayed(float seconds);
  /// Stops the source's own clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `oneShot` once over whatever plays, at `volumeScale` times the source's volume.
  void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1.0f);
  /// Whether the source's own clip is playing or waiting for its delay (not when paused).
  bool IsPlaying() const;
  bool IsPaused() const;
  /// Seconds into the source's own clip.
  float Time() const;

  /// The share of the volume heard at `distance` from the listener, for placed sources.
  float DistanceGain(float distance) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay(const char* what) const;
  SoundDevice::VoiceHandle voice_;
};

}  // namespace engine
