#include "engine/audio/Dsp.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <deque>
#include <numbers>

namespace engine::audio {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// Filters stay below this share of the sample rate, where the cookbook formulas stay stable.
constexpr float kMaxCutoffShare = 0.45f;
constexpr float kMinCutoff = 10.0f;

// Comb and all-pass lengths in samples at 44.1 kHz: mutually prime, 25 to 37 ms and 5 to 13 ms, so that their
// echoes never line up into a flutter. The right ear's lines are a little longer.
constexpr int kCombLengths[] = {1103, 1201, 1279, 1361, 1433, 1499, 1567, 1627};
constexpr int kPassLengths[] = {557, 443, 347, 229};
constexpr int kStereoSpread = 23;
constexpr float kReferenceRate = 44100.0f;
constexpr float kPassFeedback = 0.5f;
constexpr float kCombInputScale = 0.015f;

// Room 0..1 maps to comb feedback, damping 0..1 to how much each pass through the walls loses of the highs.
constexpr float kFeedbackMin = 0.7f;
constexpr float kFeedbackSpan = 0.28f;
constexpr float kDampScale = 0.4f;

// The limiter looks 5 ms ahead and recovers over about 80 ms.
constexpr float kLookAheadSeconds = 0.005f;
constexpr float kReleaseSeconds = 0.08f;

std::vector<float> Line(int samplesAtReference, float sampleRate) {
  auto n = static_cast<size_t>(
      std::max(1.0f, std::round(static_cast<float>(samplesAtReference) * sampleRate / kReferenceRate)));
  return std::vector<float>(n, 0.0f);
}

}  // namespace

void Biquad::Set(FilterType type, float cutoffHz, float q, float sampleRate) {
  float f = std::clamp(cutoffHz, kMinCutoff, sampleRate * kMaxCutoffShare);
  float w = 2.0f * kPi * f / sampleRate;
  float cw = std::cos(w);
  float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  float a0 = 1.0f + alpha;
  float b0 = 0, b1 = 0, b2 = 0;
  switch (type) {
    case FilterType::LowPass:
      b0 = (1.0f - cw) * 0.5f;
      b1 = 1.0f - cw;
      b2 = b0;
      break;
    case FilterType::HighPass:
      b0 = (1.0f + cw) * 0.5f;
      b1 = -(1.0f + cw);
      b2 = b0;
      break;
    case FilterType::BandPass:  // peak gain of 1 at the centre
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      break;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0f * cw / a0;
  a2_ = (1.0f - alpha) / a0;
}

float Biquad::Magnitude(float hz, float sampleRate) const {
  std::complex<float> z = std::polar(1.0f, -2.0f * kPi * hz / sampleRate);
  std::complex<float> num = b0_ + b1_ * z + b2_ * z * z;
  std::complex<float> den = 1.0f + a1_ * z + a2_ * z * z;
  return std::abs(num / den);
}

Echo::Echo(float seconds, float feedback, float sampleRate)
    : line_(static_cast<size_t>(std::max(1.0f, seconds * sampleRate)), 0.0f), feedback_(feedback) {}

float Echo::Process(float x) {
  float out = line_[head_];
  line_[head_] = x + out * feedback_;
  if (++head_ == line_.size()) head_ = 0;
  return out;
}

Reverb::Reverb(float room, float damping, float sampleRate)
    : feedback_(kFeedbackMin + kFeedbackSpan * std::clamp(room, 0.0f, 1.0f)),
      damp_(kDampScale * std::clamp(damping, 0.0f, 1.0f)) {
  for (int length : kCombLengths) {
    left_.push_back({Line(length, sampleRate)});
    right_.push_back({Line(length + kStereoSpread, sampleRate)});
  }
  for (int length : kPassLengths) {
    passLeft_.push_back({Line(length, sampleRate)});
    passRight_.push_back({Line(length + kStereoSpread, sampleRate)});
  }
  // Each trip round the longest comb keeps `feedback` of the lows; 60 dB takes log(0.001) / log(feedback) trips.
  float trip = static_cast<float>(kCombLengths[7]) / kReferenceRate;
  tail_ = trip * std::log(0.001f) / std::log(feedback_);
}

float Reverb::Pass(AllPass& a, float x) {
  float delayed = a.line[a.head];
  float out = delayed - x;
  a.line[a.head] = x + delayed * kPassFeedback;
  if (++a.head == a.line.size()) a.head = 0;
  return out;
}

std::pair<float, float> Reverb::Process(float x) {
  float in = x * kCombInputScale;
  float l = 0, r = 0;
  for (auto& c : left_) l += Ring(c, in);
  for (auto& c : right_) r += Ring(c, in);
  for (auto& a : passLeft_) l = Pass(a, l);
  for (auto& a : passRight_) r = Pass(a, r);
  return {l, r};
}

void Limit(std::vector<float>& samples, int channels, float preGain, float ceiling, float sampleRate, bool circular) {
  auto width = static_cast<size_t>(channels);
  size_t frames = samples.size() / width;
  if (frames == 0) return;
  // The gain each frame would need on its own.
  std::vector<float> need(frames);
  for (size_t i = 0; i < frames; ++i) {
    float peak = 0;
    for (size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(samples[i * width + c] * preGain));
    need[i] = peak > ceiling ? ceiling / peak : 1.0f;
  }
  auto ahead = static_cast<size_t>(kLookAheadSeconds * sampleRate);
  float attack = 1.0f - std::exp(-5.0f / static_cast<float>(std::max<size_t>(ahead, 1)));
  float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * sampleRate));
  // Two rounds over a loop, so that the start already knows the end; one round otherwise.
  size_t total = circular ? 2 * frames : frames;
  auto needAt = [&](size_t i) { return circular ? need[i % frames] : (i < frames ? need[i] : 1.0f); };
  std::deque<size_t> window;  // indices of a rising run of needs: the front is the window's minimum
  size_t next = 0;
  float gain = 1.0f;
  std::vector<float> applied(frames, 1.0f);
  for (size_t i = 0; i < total; ++i) {
    for (; next <= i + ahead; ++next) {
      while (!window.empty() && needAt(window.back()) >= needAt(next)) window.pop_back();
      window.push_back(next);
    }
    while (window.front() < i) window.pop_front();
    float target = needAt(window.front());
    gain += (target - gain) * (target < gain ? attack : release);
    if (!circular || i >= frames) applied[i % frames] = std::min(gain, need[i % frames]);
  }
  for (size_t i = 0; i < frames; ++i) {
    for (size_t c = 0; c < width; ++c) {
      float& s = samples[i * width + c];
      s = std::clamp(s * preGain * applied[i], -ceiling, ceiling);
    }
  }
}

}  // namespace engine::audio
