/*
 * Plays clips through OpenAL, either on the default device or into memory through a loopback
 * device. A factory opens a Context, which owns the device, the AL context and one shared low-pass
 * filter, and hands it to the output. Callers then acquire a source, set its state with Apply,
 * start it with Play and give it back with ReleaseSource. Sources are pooled and clip buffers are
 * cached by clip id, both until the destructor unless ForgetDeadClips drops a buffer earlier.
 */
#include "engine/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>

#include "engine/system/Log.h"

namespace engine::audio {

namespace {

/// Mixer sources made at most; a busy scene steals or goes without, it never fails.
constexpr size_t kMaxSources = 96;
/// A source's gain may go this far above 1 (music is authored quiet-proof, see AudioClip::Gain).
constexpr float kMaxSourceGain = 16.0f;

// Mirrors z to change between the engine's handedness and OpenAL's right-handed space. Positions
// and directions must both pass through here, or left and right would disagree.
Vec3 ToAl(Vec3 v) {
  return {v.x, v.y, -v.z};
}

// OpenAL keeps the first error until it is read, so a warning may stem from an earlier unchecked
// call than the one named.
void CheckAl(const char* what) {
  ALenum error = alGetError();
  if (error != AL_NO_ERROR) log::Warn("sound: {} failed ({:#x})", what, static_cast<unsigned>(error));
}

}  // namespace

struct OpenAlOutput::Context {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  // The effects extension, found at run time.
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
  ALuint filter = 0;

  // Teardown runs inward out: the filter needs the live context, a context must not be current
  // when destroyed, and the device can close only after its context is gone. Each step tests its
  // handle, so a half-opened Context can be destroyed too.
  ~Context() {
    if (filter != 0) deleteFilters(1, &filter);
    if (context != nullptr) {
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device != nullptr) alcCloseDevice(device);
  }

  /// Makes the context current and sets the world's rules: the engine works out distance itself, and there is
  /// no Doppler shift.
  bool Start(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    // On failure the handles stay set, and the destructor frees them when the caller drops the
    // Context.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) return false;
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE) {
      genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
      deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
      filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
      filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    }
    // The four functions are used together or not at all, so a non-zero filter guarantees that
    // deleteFilters and filterf can be called.
    if (genFilters != nullptr && deleteFilters != nullptr && filteri != nullptr && filterf != nullptr) {
      genFilters(1, &filter);
      filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
      filterf(filter, AL_LOWPASS_GAIN, 1.0f);
      filterf(filter, AL_LOWPASS_GAINHF, 1.0f);
    } else {
      log::Warn("sound: no effects extension, so no low-pass");
    }
    CheckAl("setting up the mixer");
    return true;
  }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<Context> context, std::string name, bool loopback)
    : context_(std::move(context)), name_(std::move(name)), loopback_(loopback) {}

// Sources let go of their buffers first, since OpenAL refuses to delete a buffer that is attached
// to one. The context goes last because the deletions above need it current.
OpenAlOutput::~OpenAlOutput() {
  for (uint32_t s : sources_) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
  context_.reset();
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDefault() {
  auto context = std::make_unique<Context>();
  context->device = alcOpenDevice(nullptr);
  if (context->device == nullptr) return nullptr;
  if (!context->Start(nullptr)) return nullptr;
  const ALCchar* name = alcGetString(context->device, ALC_DEVICE_SPECIFIER);
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(context), name ? name : "default", false));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int sampleRate) {
  // Loopback is an extension of the library rather than of a device, hence the query with a null
  // device before one is open.
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto context = std::make_unique<Context>();
  context->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open == nullptr || context->renderSamples == nullptr) return nullptr;
  context->device = open(nullptr);
  if (context->device == nullptr) return nullptr;
  // Plain stereo panning, no head-related filtering, so that what comes out can be measured.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  if (!context->Start(attributes)) return nullptr;
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(context), "loopback", true));
}

bool OpenAlOutput::Connected() const {
  if (alcIsExtensionPresent(context_->device, "ALC_EXT_disconnect") != ALC_TRUE) return true;
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(context_->device, ALC_CONNECTED, 1, &connected);
  return connected == ALC_TRUE;
}

// Returns 0 when no source can be had, a value ReleaseSource ignores. Released sources stay in
// sources_, so the limit counts idle and busy ones together.
uint32_t OpenAlOutput::AcquireSource() {
  if (!free_.empty()) {
    uint32_t s = free_.back();
    free_.pop_back();
    return s;
  }
  if (sources_.size() >= kMaxSources) return 0;
  ALuint s = 0;
  // Clears any older error, so that the check below judges alGenSources alone.
  alGetError();
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR || s == 0) return 0;
  // OpenAL caps a source's gain at 1 by default, which would flatten louder clips.
  alSourcef(s, AL_MAX_GAIN, kMaxSourceGain);
  if (context_->filter != 0) alSourcei(s, AL_DIRECT_FILTER, static_cast<ALint>(context_->filter));
  sources_.push_back(s);
  return s;
}

void OpenAlOutput::ReleaseSource(uint32_t source) {
  if (source == 0) return;
  alSourceStop(source);
  // Detaching the buffer lets it be deleted while the source waits in the pool.
  alSourcei(source, AL_BUFFER, 0);
  free_.push_back(source);
}

void OpenAlOutput::Apply(uint32_t source, const SourceState& state) {
  alSourcef(source, AL_GAIN, state.gain);
  alSourcef(source, AL_PITCH, state.pitch);
  alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
  // A flat source sits at the origin relative to the listener, so it stays put however the
  // listener moves or turns.
  alSourcei(source, AL_SOURCE_RELATIVE, state.placed ? AL_FALSE : AL_TRUE);
  Vec3 p = state.placed ? ToAl(state.position) : Vec3(0.0f);
  alSource3f(source, AL_POSITION, p.x, p.y, p.z);
}

uint32_t OpenAlOutput::BufferFor(const ClipPtr& clip) {
  auto it = buffers_.find(clip->Id());
  if (it != buffers_.end()) return it->second.name;
  ALuint name = 0;
  alGenBuffers(1, &name);
  const auto& samples = clip->Samples();
  // alBufferData copies the samples, so the sound no longer depends on the clip's own memory. The
  // size is in bytes.
  alBufferData(name, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->SampleRate());
  CheckAl("uploading a clip");
  buffers_[clip->Id()] = Buffer{clip, name};
  return name;
}

void OpenAlOutput::Play(uint32_t source, const ClipPtr& clip, float offset) {
  // The buffer of a playing or paused source cannot be changed, so it stops first. The offset has
  // to follow the buffer, as it is a position within it.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  if (offset > 0) alSourcef(source, AL_SEC_OFFSET, std::min(offset, clip->Length()));
  alSourcePlay(source);
  CheckAl("starting a sound");
}

void OpenAlOutput::Pause(uint32_t source) {
  alSourcePause(source);
}
void OpenAlOutput::Resume(uint32_t source) {
  // Continues a paused source where it stood; on one already playing or stopped, the same call
  // starts again from the beginning.
  alSourcePlay(source);
}
void OpenAlOutput::Stop(uint32_t source) {
  alSourceStop(source);
}

bool OpenAlOutput::HasStopped(uint32_t source) const {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // A source that has never played counts as stopped, a paused one does not.
  return state == AL_STOPPED || state == AL_INITIAL;
}

float OpenAlOutput::Offset(uint32_t source) const {
  ALfloat seconds = 0;
  alGetSourcef(source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlOutput::SetListener(Vec3 position, Quat rotation, float gain) {
  Vec3 p = ToAl(position);
  Vec3 at = ToAl(rotation * kForward);
  Vec3 up = ToAl(rotation * kUp);
  // OpenAL expects the forward vector first, then up, in one array of six.
  const ALfloat orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, gain);
}

void OpenAlOutput::SetHighGain(float gain) {
  // An unchanged gain returns early, sparing the pass over the sources.
  if (context_->filter == 0 || gain == highGain_) return;
  highGain_ = gain;
  context_->filterf(context_->filter, AL_LOWPASS_GAINHF, gain);
  // A source copies the filter when it is attached, so each one takes the new setting again.
  for (uint32_t s : sources_) alSourcei(s, AL_DIRECT_FILTER, static_cast<ALint>(context_->filter));
}

std::vector<float> OpenAlOutput::Render(size_t frames) {
  if (!loopback_) return {};
  // Two floats per frame, matching the stereo float format asked for in OpenLoopback.
  std::vector<float> out(frames * 2);
  context_->renderSamples(context_->device, out.data(), static_cast<ALCsizei>(frames));
  return out;
}

void OpenAlOutput::ForgetDeadClips() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    // The cache does not keep clips alive; an expired entry means that no owner is left to play
    // it. Erasing returns the next entry, so the loop advances itself only when it keeps one.
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.name);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::audio
