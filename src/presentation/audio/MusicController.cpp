#include "presentation/audio/MusicController.h"

#include <algorithm>

#include "combat/mobs/Mob.h"
#include "core/match/GameManager.h"
#include "core/settings/CurrentSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "ui/hud/BossUI.h"

namespace borl {

namespace {

// A day song is left out when a draw lands above this.
constexpr float kSkipDayAbove = 0.5f;
// The final boss: the song before it goes quickly, its theme comes in slowly.
constexpr float kFinalBossFadeOut = 0.5f;
constexpr float kBobThemeFadeIn = 4.0f;
// The music setting follows the slider almost at once.
constexpr float kVolumeFade = 0.1f;

using SongType = MusicController::SongType;

}  // namespace

void MusicController::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    // The run keeps its first music.
    GetObject().Destroy();
    return;
  }
  Instance = this;
  if (!audio) audio = GetObject().Get<engine::AudioSource>();
  if (auto* source = audio.TryGet()) {
    source->loop = true;
    source->volume = 0;
  }
}

void MusicController::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void MusicController::OnStart() {
  auto* settings = CurrentSettings::Instance.TryGet();
  if (settings == nullptr) return;
  // The menu may have begun its song before this start; that song comes in to the setting as well.
  bool comingIn = desiredVolume > 0;
  targetVolume = settings->music;
  if (comingIn) desiredVolume = targetVolume;
}

float MusicController::FadeVolume(float from, float to, float elapsed, float duration) {
  float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  return from + (to - from) * t;
}

void MusicController::OnUpdate() {
  auto* source = audio.TryGet();
  if (source == nullptr) return;
  if (!waitingFor_.empty() && engine::SoundLibrary::Get().IsRendered(waitingFor_)) {
    std::string track = std::move(waitingFor_);
    waitingFor_.clear();
    Begin(track);
  }
  currentTime += engine::Time::DeltaTime();
  source->volume = FadeVolume(startVolume, desiredVolume * targetVolume, currentTime, newFadeTime);
}

void MusicController::Fade(float duration, float goal) {
  currentTime = 0;
  newFadeTime = duration;
  desiredVolume = goal;
  startVolume = audio ? audio->volume : 0.0f;
  // A fade of no length lands at once, not at the next frame.
  if (duration <= 0 && audio) audio->volume = desiredVolume * targetVolume;
}

void MusicController::StartFade(engine::AudioSource& source, float duration, float goal) {
  currentTime = 0;
  newFadeTime = duration;
  desiredVolume = goal;
  startVolume = source.volume;
}

std::string MusicController::Pick(const std::vector<std::string>& list) const {
  if (list.empty()) return {};
  return list[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(list.size())))];
}

bool MusicController::BossAlive() const {
  auto* bar = BossUI::Instance.TryGet();
  if (bar == nullptr) return false;
  auto* mob = bar->currentBoss.TryGet();
  return mob != nullptr && !mob->GetObject().IsDestroying();
}

void MusicController::PlaySong(SongType s, bool chanceToSkip) {
  auto* hub = GameManager::instance.TryGet();
  if (hub != nullptr && s != SongType::Bob && hub->boatLeft) return;
  if (currentSong == SongType::Boss && BossAlive()) return;
  currentSong = s;

  std::string song;
  switch (s) {
    case SongType::Day:
      if (!(chanceToSkip && engine::Random::Global().Value() > kSkipDayAbove)) song = Pick(day);
      break;
    case SongType::Night:
      song = Pick(night);
      break;
    case SongType::Boss:
      song = Pick(boss);
      break;
    case SongType::Bob:
      song = bobTheme;
      break;
  }
  if (song.empty()) {
    // The day passes in silence.
    StopSong(-1);
    return;
  }
  auto* source = audio.TryGet();
  if (source == nullptr || !source->IsPlaying()) {
    NextSong(song);
    return;
  }
  queuedSong = song;
  Fade(fadeTime, 0);
  Invoke(static_cast<void (MusicController::*)()>(&MusicController::NextSong), fadeTime);
}

void MusicController::StopSong(float fade) {
  Fade(fade < 0 ? fadeTime : fade, 0);
}

void MusicController::SetVolume(float f) {
  targetVolume = f;
  Fade(kVolumeFade, f);
}

void MusicController::FinalBoss() {
  Fade(kFinalBossFadeOut, 0);
  queuedSong = bobTheme;
  Invoke(&MusicController::BobTheme, kFinalBossFadeOut);
}

void MusicController::BobTheme() {
  Begin(queuedSong);
  Fade(kBobThemeFadeIn, targetVolume);
}

void MusicController::NextSong() {
  NextSong(queuedSong);
}

void MusicController::NextSong(const std::string& song) {
  Fade(fadeTime, targetVolume);
  Begin(song);
}

void MusicController::Begin(const std::string& track) {
  auto* source = audio.TryGet();
  if (source == nullptr || track.empty()) return;
  auto& library = engine::SoundLibrary::Get();
  if (!library.HasMusic(track)) {
    engine::log::Error("no music track {}", track);
    return;
  }
  playing_ = track;
  if (!library.IsRendered(track) && library.RendersInBackground()) {
    // Heard once the worker has it, so that no frame waits for a track; until then the old song is let go.
    waitingFor_ = track;
    source->Stop();
    return;
  }
  waitingFor_.clear();
  source->clip = library.Music(track);
  source->Play();
}

}  // namespace borl
