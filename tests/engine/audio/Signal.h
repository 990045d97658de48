// Measuring rendered sound in tests: pitch by zero crossings and by the strongest frequency, energy in a band,
// loudness and brightness. Independent of the code under test: a plain FFT and plain sums.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace borl::test::signal {

inline constexpr size_t kWindow = 4096;

/// Power at each of the n / 2 frequencies of a Hann-windowed FFT of x[offset, offset + n); n a power of two.
inline std::vector<double> PowerSpectrum(const std::vector<float>& x, size_t offset, size_t n = kWindow) {
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i) {
    double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
    a[i] = offset + i < x.size() ? x[offset + i] * w : 0.0;
  }
  for (size_t i = 1, j = 0; i < n; ++i) {  // bit reversal
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  std::vector<double> power(n / 2);
  for (size_t k = 0; k < n / 2; ++k) power[k] = std::norm(a[k]);
  return power;
}

/// The strongest frequency in the window at `offset`, refined between bins.
inline float PeakHz(const std::vector<float>& x, float rate, size_t offset = 0, size_t n = kWindow) {
  auto p = PowerSpectrum(x, offset, n);
  size_t k = static_cast<size_t>(std::max_element(p.begin() + 1, p.end() - 1) - p.begin());
  double a = std::log(p[k - 1] + 1e-30), b = std::log(p[k] + 1e-30), c = std::log(p[k + 1] + 1e-30);
  double shift = 0.5 * (a - c) / (a - 2 * b + c);
  return static_cast<float>((static_cast<double>(k) + shift) * rate / static_cast<double>(n));
}

/// Pitch from the upward zero crossings in [from, to).
inline float ZeroCrossingHz(const std::vector<float>& x, float rate, size_t from, size_t to) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = from + 1; i < to && i < x.size(); ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      double at = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  return crossings < 2 ? 0.0f : static_cast<float>((crossings - 1) * rate / (last - first));
}

/// Energy between two frequencies over the whole signal, window by window.
inline double BandEnergy(const std::vector<float>& x, float rate, float loHz, float hiHz) {
  double sum = 0;
  for (size_t offset = 0; offset + kWindow <= x.size() || offset == 0; offset += kWindow) {
    auto p = PowerSpectrum(x, offset);
    for (size_t k = 0; k < p.size(); ++k) {
      double hz = static_cast<double>(k) * rate / kWindow;
      if (hz >= loHz && hz < hiHz) sum += p[k];
    }
    if (offset + kWindow >= x.size()) break;
  }
  return sum;
}

/// The power-weighted mean frequency: how bright a sound is.
inline double Centroid(const std::vector<float>& x, float rate) {
  double weighted = 0, total = 0;
  for (size_t offset = 0; offset < x.size(); offset += kWindow) {
    auto p = PowerSpectrum(x, offset);
    for (size_t k = 1; k < p.size(); ++k) {
      weighted += p[k] * static_cast<double>(k) * rate / kWindow;
      total += p[k];
    }
  }
  return total > 0 ? weighted / total : 0;
}

inline double Rms(const std::vector<float>& x, size_t from = 0, size_t to = ~size_t{0}) {
  to = std::min(to, x.size());
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

inline float Peak(const std::vector<float>& x) {
  float peak = 0;
  for (float s : x) peak = std::max(peak, std::abs(s));
  return peak;
}

/// One channel of interleaved samples.
inline std::vector<float> Channel(const std::vector<float>& interleaved, size_t channel, size_t channels = 2) {
  std::vector<float> out;
  for (size_t i = channel; i < interleaved.size(); i += channels) out.push_back(interleaved[i]);
  return out;
}

inline double Decibels(double powerRatio) {
  return 10 * std::log10(powerRatio);
}

}  // namespace borl::test::signal
