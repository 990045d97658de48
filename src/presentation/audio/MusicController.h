// The music: one track at a time on one looping source, with volume fades between them. Day, night and boss
// songs are drawn from lists, the final boss has a theme of its own, and a stop fades to silence. A new song
// while one plays fades the old one out first and comes in after the fade. Songs are heard at the music
// setting times the fade's goal, and every song comes in with the setting as its goal, so the setting is heard
// squared (0.5 plays at 0.25).
//
// Tracks are named tracks of the sound library. When the library renders on its worker, a song whose track is
// not rendered yet starts as soon as it is; otherwise a track renders when first asked for.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace borl {

class MusicController : public engine::Component {
 public:
  enum class SongType { Day = 0, Night = 1, Boss = 2, Bob = 3 };

  static inline engine::Ref<MusicController> Instance;

  // --- authored ---
  std::vector<std::string> day;
  std::vector<std::string> night;
  std::vector<std::string> boss;
  /// The final boss's theme.
  std::string bobTheme;
  /// The source on this object; found when the component is created.
  engine::Ref<engine::AudioSource> audio;
  /// Seconds of a fade when none is given.
  float fadeTime = 6;

  // --- state ---
  /// The music setting, 0..1.
  float targetVolume = 0.2f;
  SongType currentSong = SongType::Day;
  /// The track to start when the current fade-out ends.
  std::string queuedSong;
  /// Seconds since the current fade began, and its length.
  float currentTime = 0;
  float newFadeTime = 0;
  /// The fade's goal, before it is multiplied by targetVolume.
  float desiredVolume = 0;
  /// The source's volume when the fade began.
  float startVolume = 0;

  /// Starts a song of type `s`: a day song is skipped about every second time when `chanceToSkip` is set.
  /// Ignored once the boat has left the island (but for the final theme), and while the boss song plays for a
  /// boss that is still alive.
  void PlaySong(SongType s, bool chanceToSkip);
  /// Fades to silence over `fade` seconds; over fadeTime when `fade` is negative; at once for 0.
  void StopSong(float fade);
  /// The music setting changed: `f` 0..1.
  void SetVolume(float f);
  /// Fades out quickly and brings in the final boss's theme.
  void FinalBoss();
  void BobTheme();
  /// Starts the queued track at once.
  void NextSong();
  void NextSong(const std::string& song);
  /// A fade of `duration` seconds of `source`, from its volume now to `goal` times the setting.
  void StartFade(engine::AudioSource& source, float duration, float goal);

  /// The track playing, or waiting to be rendered; empty in silence.
  const std::string& Playing() const { return playing_; }

  /// The volume a fade from `from` to `to` gives after `elapsed` of `duration` seconds; a fade of no length
  /// is complete.
  static float FadeVolume(float from, float to, float elapsed, float duration);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void Fade(float duration, float goal);
  std::string Pick(const std::vector<std::string>& list) const;
  /// Plays `track` if it is rendered; otherwise keeps it to start once it is.
  void Begin(const std::string& track);
  bool BossAlive() const;

  std::string playing_;
  std::string waitingFor_;
};

}  // namespace borl
