/*
 * Holds 16-bit PCM and converts it to and from float. The constructor rejects shapes of data that
 * the other methods could not index, so Frames, ToFloat and Channel run without checking again.
 * FromFloat goes through the same constructor and thus the same checks.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
constexpr float kFullScale = 32767.0f;
// Atomic, so clips built on different threads still get different ids; counting starts at 1.
std::atomic<uint64_t> nextId{1};
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples, float gain)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      gain_(gain),
      id_(nextId.fetch_add(1)) {
  if (sampleRate_ <= 0) throw std::invalid_argument("clip " + name_ + ": sample rate must be positive");
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("clip " + name_ + ": 1 or 2 channels");
  // Runs after the channel check, which keeps a zero out of this division.
  if (samples_.size() % static_cast<size_t>(channels_) != 0) {
    throw std::invalid_argument("clip " + name_ + ": samples do not fill whole frames");
  }
}

ClipPtr AudioClip::FromFloat(std::string name, int sampleRate, int channels, const std::vector<float>& samples,
                             float gain) {
  std::vector<int16_t> pcm(samples.size());
  // Clamping comes before the cast so that loud input cannot wrap: 2.0 becomes 32767 and -2.0
  // becomes -32767.
  std::transform(samples.begin(), samples.end(), pcm.begin(),
                 [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale)); });
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(pcm), gain);
}

std::vector<float> AudioClip::ToFloat() const {
  std::vector<float> out(samples_.size());
  std::transform(samples_.begin(), samples_.end(), out.begin(),
                 [](int16_t s) { return static_cast<float>(s) / kFullScale; });
  return out;
}

std::vector<float> AudioClip::Channel(int channel) const {
  if (channel >= channels_) throw std::out_of_range("clip " + name_ + " has no channel " + std::to_string(channel));
  size_t frames = Frames();
  std::vector<float> out(frames);
  auto stride = static_cast<size_t>(channels_);
  for (size_t i = 0; i < frames; ++i) {
    // Any negative channel means the mix. A stereo frame of 32767 and 0 gives 32767 / (32767 * 2)
    // = 0.5.
    if (channel >= 0) {
      out[i] = static_cast<float>(samples_[i * stride + static_cast<size_t>(channel)]) / kFullScale;
    } else {
      float sum = 0;
      for (size_t c = 0; c < stride; ++c) sum += static_cast<float>(samples_[i * stride + c]);
      out[i] = sum / (kFullScale * static_cast<float>(stride));
    }
  }
  return out;
}

}  // namespace engine
