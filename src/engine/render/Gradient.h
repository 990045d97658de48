// Values over a particle's or a trail's life: colours and numbers keyed at times 0..1, linear in between,
// held flat before the first key and after the last. No keys reads as white, or as 1.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

template <class T>
class Keyed {
 public:
  Keyed() = default;
  explicit Keyed(T constant) { keys_.push_back({0.0f, constant}); }
  Keyed(T start, T end) {
    keys_.push_back({0.0f, start});
    keys_.push_back({1.0f, end});
  }
  /// Keys are kept sorted by time.
  void Add(float time, T value) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const auto& k) { return t < k.first; });
    keys_.insert(at, {time, value});
  }
  bool Empty() const { return keys_.empty(); }
  T Evaluate(float t, T none) const {
    if (keys_.empty()) return none;
    if (t <= keys_.front().first) return keys_.front().second;
    if (t >= keys_.back().first) return keys_.back().second;
    for (size_t i = 1; i < keys_.size(); ++i) {
      if (t <= keys_[i].first) {
        const auto& a = keys_[i - 1];
        const auto& b = keys_[i];
        float span = b.first - a.first;
        float f = span > 0 ? (t - a.first) / span : 1.0f;
        return a.second + (b.second - a.second) * f;
      }
    }
    return keys_.back().second;
  }

 private:
  std::vector<std::pair<float, T>> keys_;
};

struct Gradient : Keyed<glm::vec4> {
  using Keyed::Keyed;
  glm::vec4 Evaluate(float t) const { return Keyed::Evaluate(t, glm::vec4(1)); }
};

struct Curve : Keyed<float> {
  using Keyed::Keyed;
  float Evaluate(float t) const { return Keyed::Evaluate(t, 1.0f); }
};

}  // namespace engine::render
