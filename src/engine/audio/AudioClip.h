// A clip: 16-bit PCM samples in memory, mono or interleaved stereo, at a sample rate. Clips are immutable once
// made and shared by every source that plays them; the sound device uploads each one the first time it is
// heard. Placed (3D) sources need mono clips: a stereo clip is always heard flat.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples, float gain = 1.0f);

  /// Converts samples in -1..1 (clipped beyond) to 16 bits.
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                    const std::vector<float>& samples, float gain = 1.0f);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  /// Samples per channel.
  size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  /// Seconds at pitch 1.
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
  /// Interleaved when stereo.
  const std::vector<int16_t>& Samples() const { return samples_; }
  /// The samples as -1..1, interleaved when stereo.
  std::vector<float> ToFloat() const;
  /// One channel as -1..1; stereo clips give the mean of both when `channel` is -1.
  std::vector<float> Channel(int channel) const;

  /// A playback gain on top of the source's volume. Music is authored with a gain above 1 so that it is still
  /// heard at the quiet default music setting; the mixer is floating point, so this does not clip.
  float Gain() const { return gain_; }
  /// Unique for the process's lifetime; the device keys its uploaded buffers by it.
  uint64_t Id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
  float gain_;
  uint64_t id_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
