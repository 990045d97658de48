/*
 * Plays clips through a table of reusable voice slots, each of which either drives a mixer source
 * or, with source 0, counts its own time in silence. Handles pair a slot with a generation, so an
 * outdated one finds nothing. Start fills a slot and Begin tries to make it heard; after that
 * OnFrameEnd moves the listener and brings each voice up to date through Advance, until the voice
 * ends and Release frees its slot. Attach and Close carry the voices over between outputs by way
 * of their stored positions.
 */
#include "engine/audio/SoundDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/system/Log.h"

namespace engine {

namespace {
/// Uploaded clips that nothing holds any more are freed this often.
constexpr uint64_t kCleanupFrames = 300;
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;
/// The mixer's filter, measured: with a high gain of g it passes everything up to about this many hertz times
/// sqrt(g), and falls from there at about 12 dB an octave. So a gain of (cut-off / this)^2 puts its -3 dB point
/// at the cut-off asked for; cut-offs above it leave the sound as it is.
constexpr float kFullHighsHz = 6400.0f;
}  // namespace

struct SoundDevice::Voice {
  uint32_t generation = 0;  // 0: the slot is free
  Ref<AudioSource> owner;
  ClipPtr clip;
  bool oneShot = false;
  float volumeScale = 1.0f;
  bool waiting = false;  // its start delay has not run out
  bool paused = false;
  bool fresh = true;  // started in this frame, whose time it did not play through
  float delay = 0.0f;
  float position = 0.0f;  // seconds into the clip
  uint32_t source = 0;    // the mixer source; 0 while it is not heard
  uint64_t order = 0;     // when it started, to steal the oldest first
};

// Defined here, where Voice and OpenAlOutput are complete types, as the members' destructors need.
SoundDevice::SoundDevice() = default;

SoundDevice::~SoundDevice() {
  for (auto& v : voices_) {
    if (v.generation != 0) Release(v);
  }
  output_.reset();
}

SoundDevice& SoundDevice::Get() {
  return Runtime::Current().Service<SoundDevice>();
}

bool SoundDevice::Open() {
  Close();
  auto output = audio::OpenAlOutput::OpenDefault();
  if (!output) {
    log::Warn("sound: no sound output, the game plays silently");
    return false;
  }
  log::Info("sound: playing on {}", output->Name());
  Attach(std::move(output));
  return true;
}

bool SoundDevice::OpenLoopback(int sampleRate) {
  Close();
  auto output = audio::OpenAlOutput::OpenLoopback(sampleRate);
  if (!output) {
    log::Warn("sound: no loopback output");
    return false;
  }
  Attach(std::move(output));
  return true;
}

void SoundDevice::Attach(std::unique_ptr<audio::OpenAlOutput> output) {
  output_ = std::move(output);
  FollowListener();
  for (auto& v : voices_) {
    if (v.generation == 0 || v.waiting) continue;
    // May free an older one-shot's slot during this loop. voices_ keeps its size, so v stays
    // valid, and v can't be the one chosen because it has no source yet.
    v.source = TakeMixerSource();
    if (v.source == 0) continue;
    Sync(v);
    output_->Play(v.source, v.clip, v.position);
    // Play comes first even for a paused voice, so that its source holds the stored position when
    // Resume is called.
    if (v.paused) output_->Pause(v.source);
  }
}

void SoundDevice::Close() {
  if (!output_) return;
  for (auto& v : voices_) {
    if (v.source == 0) continue;
    // Read before the source is released; Advance counts on from this position.
    v.position = output_->Offset(v.source);
    output_->ReleaseSource(v.source);
    v.source = 0;
  }
  output_.reset();
}

SoundOutput SoundDevice::Output() const {
  if (!output_) return SoundOutput::None;
  return output_->IsLoopback() ? SoundOutput::Loopback : SoundOutput::Default;
}

float SoundDevice::HighGainFor(float cutoffHz) {
  if (cutoffHz <= 0) return 0.0f;
  // 3200 Hz is half of kFullHighsHz and gives 0.25; from 6400 Hz upwards the gain is 1.
  float share = cutoffHz / kFullHighsHz;
  return std::min(1.0f, share * share);
}

std::vector<float> SoundDevice::RenderMix(size_t frames) {
  if (!output_) return {};
  return output_->Render(frames);
}

size_t SoundDevice::VoiceCount() const {
  return static_cast<size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.generation != 0; }));
}

SoundDevice::VoiceHandle SoundDevice::Start(AudioSource& owner, const ClipPtr& clip, bool oneShot, float volumeScale,
                                            float delay) {
  uint32_t index = 0;
  if (!freeVoices_.empty()) {
    index = freeVoices_.back();
    freeVoices_.pop_back();
  } else {
    index = static_cast<uint32_t>(voices_.size());
    // May move the voices in memory, so no Voice pointer or reference may be held across a Start.
    voices_.emplace_back();
  }
  Voice& v = voices_[index];
  v = Voice{};
  v.generation = nextGeneration_++;
  // Zero marks free slots and empty handles, so the counter skips it when it wraps round.
  if (nextGeneration_ == 0) nextGeneration_ = 1;
  v.owner = owner;
  v.clip = clip;
  v.oneShot = oneShot;
  v.volumeScale = volumeScale;
  v.order = ++startCount_;
  v.delay = delay;
  v.waiting = delay > 0;
  if (!v.waiting) Begin(v);
  return VoiceHandle{index, v.generation};
}

void SoundDevice::Begin(Voice& v) {
  v.waiting = false;
  v.position = 0;
  if (!output_) return;
  v.source = TakeMixerSource();
  if (v.source == 0) return;  // more voices than the mixer has: this one keeps time unheard
  Sync(v);
  output_->Play(v.source, v.clip, 0.0f);
}

uint32_t SoundDevice::TakeMixerSource() {
  uint32_t source = output_->AcquireSource();
  if (source != 0) return source;
  // The mixer is full: the oldest one-shot that is heard gives way.
  Voice* oldest = nullptr;
  for (auto& v : voices_) {
    if (v.generation != 0 && v.oneShot && v.source != 0 && (oldest == nullptr || v.order < oldest->order)) {
      oldest = &v;
    }
  }
  if (oldest == nullptr) return 0;
  // Clears the whole slot, so the one-shot ends for good and its handle no longer matches. Voices
  // that are not one-shots are not taken; without a one-shot to give way, the new voice goes
  // unheard.
  Release(*oldest);
  return output_->AcquireSource();
}

void SoundDevice::Sync(Voice& v) {
  AudioSource* owner = v.owner.TryGet();
  if (owner == nullptr || v.source == 0) return;
  audio::OpenAlOutput::SourceState state;
  // Only mono clips are placed, as OpenAL does not position stereo buffers.
  state.placed = owner->placed && v.clip->Channels() == 1;
  float distanceGain = 1.0f;
  if (state.placed) {
    state.position = owner->transform().Position();
    distanceGain = owner->DistanceGain(glm::distance(state.position, listenerPosition_));
  }
  state.gain = std::max(0.0f, owner->volume * v.volumeScale * v.clip->Gain() * distanceGain);
  state.pitch = std::clamp(owner->pitch, kMinPitch, kMaxPitch);
  state.loop = !v.oneShot && owner->loop;
  output_->Apply(v.source, state);
}

void SoundDevice::Advance(Voice& v, float seconds) {
  AudioSource* owner = v.owner.TryGet();
  if (owner == nullptr) {
    Release(v);
    return;
  }
  if (v.fresh) {
    v.fresh = false;
    seconds = 0;
  }
  // The delay stands still too, so a paused voice can't begin.
  if (v.paused) return;
  if (v.waiting) {
    v.delay -= seconds;
    // A delay of 0.05 s with frames of 0.02 s runs out at the third frame counted. The clip starts
    // from its beginning, whatever the overshoot.
    if (v.delay <= 0) Begin(v);
    return;
  }
  if (v.source != 0) {
    Sync(v);
    if (output_->HasStopped(v.source)) {
      Release(v);
    } else {
      v.position = output_->Offset(v.source);
    }
    return;
  }
  // Unheard voices keep time in clip seconds: 0.02 s at pitch 2 moves on by 0.04. The clamp
  // matches the one in Sync, so that they run at the speed they would be heard at.
  v.position += seconds * std::clamp(owner->pitch, kMinPitch, kMaxPitch);
  float length = v.clip->Length();
  if (v.position < length) return;
  if (!v.oneShot && owner->loop && length > 0) {
    // Keeps the overshoot: 2.03 s into a 2 s clip becomes 0.03. A clip without length is released
    // instead, as fmod by zero gives no number.
    v.position = std::fmod(v.position, length);
  } else {
    Release(v);
  }
}

// v must be an occupied element of voices_: its index is worked out from its address, and
// releasing a free slot would list it twice and hand it to two sounds. The source goes back first,
// since clearing the slot forgets it.
void SoundDevice::Release(Voice& v) {
  if (v.source != 0 && output_) output_->ReleaseSource(v.source);
  uint32_t index = static_cast<uint32_t>(&v - voices_.data());
  v = Voice{};
  freeVoices_.push_back(index);
}

SoundDevice::Voice* SoundDevice::Find(VoiceHandle handle) {
  if (handle.generation == 0 || handle.index >= voices_.size()) return nullptr;
  Voice& v = voices_[handle.index];
  // Slot 3, freed at generation 7 and filled again at generation 12, no longer answers to the
  // handle {3, 7}.
  return v.generation == handle.generation ? &v : nullptr;
}

const SoundDevice::Voice* SoundDevice::Find(VoiceHandle handle) const {
  return const_cast<SoundDevice*>(this)->Find(handle);
}

void SoundDevice::Stop(VoiceHandle handle) {
  if (Voice* v = Find(handle)) Release(*v);
}

void SoundDevice::StopAll(const AudioSource& owner) {
  for (auto& v : voices_) {
    if (v.generation != 0 && v.owner.TryGet() == &owner) Release(v);
  }
}

void SoundDevice::SetPaused(VoiceHandle handle, bool paused) {
  Voice* v = Find(handle);
  if (v == nullptr || v->paused == paused) return;
  v->paused = paused;
  // An unheard voice needs just the flag: Advance stops its time, and Attach pauses the source it
  // may get later.
  if (v->source == 0) return;
  if (paused) {
    output_->Pause(v->source);
  } else {
    output_->Resume(v->source);
  }
}

bool SoundDevice::IsPlaying(VoiceHandle handle) const {
  const Voice* v = Find(handle);
  // Also true for a voice still waiting for its delay.
  return v != nullptr && !v->paused;
}

bool SoundDevice::IsPaused(VoiceHandle handle) const {
  const Voice* v = Find(handle);
  return v != nullptr && v->paused;
}

float SoundDevice::TimeOf(VoiceHandle handle) const {
  const Voice* v = Find(handle);
  if (v == nullptr || v->waiting) return 0.0f;
  return v->source != 0 ? output_->Offset(v->source) : v->position;
}

void SoundDevice::AddListener(AudioListener& listener) {
  // Taking it out first moves a listener that is added again to the back, where FollowListener
  // looks.
  RemoveListener(listener);
  listeners_.emplace_back(listener);
}

void SoundDevice::RemoveListener(AudioListener& listener) {
  std::erase_if(listeners_, [&listener](const Ref<AudioListener>& l) { return l.TryGet() == &listener || !l; });
}

void SoundDevice::FollowListener() {
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  // With no listener left, the last position and rotation stay in use.
  if (!listeners_.empty()) {
    const Transform& t = listeners_.back()->transform();
    listenerPosition_ = t.Position();
    listenerRotation_ = t.Rotation();
  }
  if (output_) {
    output_->SetListener(listenerPosition_, listenerRotation_, std::clamp(masterVolume, 0.0f, 1.0f));
    output_->SetHighGain(HighGainFor(lowPassHz));
  }
}

void SoundDevice::OnFrameEnd() {
  // Checked first, so that Close stores the positions and the voices already keep their own time
  // in this frame.
  if (output_ && !output_->Connected()) {
    log::Warn("sound: the sound output went away, the game plays on silently");
    Close();
  }
  // Comes before the voices, because Sync measures their distance from listenerPosition_.
  FollowListener();
  float seconds = Runtime::Current().unscaledDeltaTime();
  for (auto& v : voices_) {
    if (v.generation != 0) Advance(v, seconds);
  }
  if (output_ && ++framesSinceCleanup_ >= kCleanupFrames) {
    framesSinceCleanup_ = 0;
    output_->ForgetDeadClips();
  }
}

}  // namespace engine
