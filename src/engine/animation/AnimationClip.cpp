/*
 * Reads keys and events out of a clip for a given moment. LocalTime folds a running playing time
 * into the clip, and the Sample overloads take that folded time, find the neighbouring keys and
 * read a value from them. CollectEvents instead takes the unfolded playing times, since it must
 * tell the passes of a loop apart. Nothing here changes the clip, and the lookups rely on what
 * Validate checks: keys in rising order for the binary search and a length above zero for the
 * divisions.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

template <class T>
void CheckKeys(const std::vector<AnimationClip::Key<T>>& keys, float length, const std::string& what) {
  for (size_t i = 0; i < keys.size(); ++i) {
    // The negated test also rejects a NaN time, for which both comparisons are false.
    if (!(keys[i].time >= 0 && keys[i].time <= length)) {
      throw std::invalid_argument(what + ": key " + std::to_string(i) + " lies outside the clip");
    }
    if (i > 0 && keys[i].time <= keys[i - 1].time) {
      throw std::invalid_argument(what + ": key " + std::to_string(i) + " is not later than the one before");
    }
  }
}

/// The keys around `time`, and how far between them it lies: `a` == `b` before the first and after the last.
struct Span {
  size_t a;
  size_t b;
  float t;
};

template <class T>
Span Find(const std::vector<AnimationClip::Key<T>>& keys, float time, float length, bool loop) {
  size_t n = keys.size();
  // The first key strictly later than `time`, so a time exactly on a key starts the span at that
  // key.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const AnimationClip::Key<T>& k) { return t < k.time; });
  auto b = static_cast<size_t>(after - keys.begin());
  if (b == 0 || b == n) {
    if (!loop || n == 1) return b == 0 ? Span{0, 0, 0} : Span{n - 1, n - 1, 0};
    // Between the last key and the first key of the next pass.
    float start = keys[n - 1].time;
    // With length 2 and keys at 0.5 and 1.5 the gap is 1; time 1.75 lies 0.25 into it, and time
    // 0.25, already in the next pass, 0.75.
    float gap = keys[0].time + length - start;
    float into = b == 0 ? time + length - start : time - start;
    return Span{n - 1, 0, gap > 0 ? std::clamp(into / gap, 0.0f, 1.0f) : 0.0f};
  }
  float gap = keys[b].time - keys[b - 1].time;
  return Span{b - 1, b, gap > 0 ? (time - keys[b - 1].time) / gap : 0.0f};
}

// Smooth flattens both ends: 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
float Ease(float t, AnimationClip::Interpolation interpolation) {
  return interpolation == AnimationClip::Interpolation::Smooth ? t * t * (3.0f - 2.0f * t) : t;
}

}  // namespace

void AnimationClip::Validate() const {
  if (!(length > 0) || !std::isfinite(length)) throw std::invalid_argument("a clip's length must be above 0");
  for (const auto& b : bones) {
    CheckKeys(b.position, length, b.path + " position");
    CheckKeys(b.rotation, length, b.path + " rotation");
    CheckKeys(b.scale, length, b.path + " scale");
  }
  for (const auto& s : switches) CheckKeys(s.keys, length, s.path);
  for (size_t i = 0; i < events.size(); ++i) {
    if (!(events[i].time >= 0 && events[i].time <= length)) {
      throw std::invalid_argument("event " + std::to_string(i) + " lies outside the clip");
    }
    // Events may share a time, unlike keys; they then fire in listed order.
    if (i > 0 && events[i].time < events[i - 1].time) {
      throw std::invalid_argument("event " + std::to_string(i) + " comes before the one listed before it");
    }
    if (events[i].name.empty()) throw std::invalid_argument("event " + std::to_string(i) + " has no name");
  }
}

float AnimationClip::LocalTime(double playingTime) const {
  if (playingTime <= 0) return 0;
  if (!loop) return static_cast<float>(std::min<double>(playingTime, length));
  return static_cast<float>(std::fmod(playingTime, static_cast<double>(length)));
}

Vec3 AnimationClip::Sample(const std::vector<Key<Vec3>>& keys, float time) const {
  if (keys.empty()) return Vec3(0);
  Span s = Find(keys, time, length, loop);
  return glm::mix(keys[s.a].value, keys[s.b].value, Ease(s.t, interpolation));
}

Quat AnimationClip::Sample(const std::vector<Key<Quat>>& keys, float time) const {
  if (keys.empty()) return Quat(1, 0, 0, 0);
  Span s = Find(keys, time, length, loop);
  return Slerp(keys[s.a].value, keys[s.b].value, Ease(s.t, interpolation));
}

bool AnimationClip::Sample(const std::vector<Key<bool>>& keys, float time) const {
  if (keys.empty()) return true;
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<bool>& k) { return t < k.time; });
  // Before its first key a looping switch still holds the last key's value from the pass before.
  if (after == keys.begin()) return loop ? keys.back().value : keys.front().value;
  return std::prev(after)->value;
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  const std::function<void(const Event&)>& fire, int maxFirings) const {
  if (events.empty() || to < from) return;
  // Open at `from` and closed at `to`, so steps laid end to end fire an event on their shared
  // boundary once.
  auto passed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
  if (!loop) {
    for (const auto& e : events) {
      if (passed(e.time)) fire(e);
    }
    return;
  }
  // Walk the passes that the step touches; each pass fires its events in order.
  double len = length;
  // With length 2 and an event at 0.5, a step from 1 to 4.6 starts at pass 0, where 0.5 is already
  // behind, and fires at 2.5 and 4.5.
  auto pass = static_cast<long long>(std::floor(from / len));
  int fired = 0;
  for (; pass * len <= to && fired < maxFirings; ++pass) {
    for (const auto& e : events) {
      if (passed(static_cast<double>(pass) * len + e.time)) {
        fire(e);
        if (++fired >= maxFirings) return;
      }
    }
  }
}

}  // namespace engine
