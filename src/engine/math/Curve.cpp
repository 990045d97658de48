/*
 * Builds, evaluates and stores curves made of keys sorted by time. The constructor and AddKey both
 * reject non-finite numbers and keep times distinct, and Evaluate depends on that for its binary
 * search and its division by the segment length. FromJson checks the shape of the text and then
 * goes through the same constructor, so loaded curves obey the same rules.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

void CheckFinite(const Keyframe& key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
      !std::isfinite(key.outTangent)) {
    throw std::invalid_argument(fmt::format("curve key at time {} has a number that is not finite", key.time));
  }
}

// A missing optional field reads as 0, but one that is present with another type, null included,
// is still an error.
float ReadNumber(const nlohmann::json& key, const char* field, size_t index, bool required) {
  auto it = key.find(field);
  if (it == key.end()) {
    if (required) throw std::invalid_argument(fmt::format("curve key {} has no \"{}\"", index, field));
    return 0.0f;
  }
  if (!it->is_number()) throw std::invalid_argument(fmt::format("curve key {}: \"{}\" is not a number", index, field));
  double number = it->get<double>();
  // Checked as a double before narrowing: 1e39 is a fine double but exceeds the largest float, and
  // converting it would be undefined. The negated form would also refuse NaN.
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
    throw std::invalid_argument(fmt::format("curve key {}: \"{}\" is not a finite float", index, field));
  }
  return static_cast<float>(number);
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) {
  // Must precede the sort, since a NaN time breaks the ordering that std::sort requires.
  for (const Keyframe& key : keys) CheckFinite(key);
  std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // After sorting, equal times are neighbours, so comparing adjacent keys finds every duplicate.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].time == keys[i - 1].time) {
      throw std::invalid_argument(fmt::format("curve has two keys at time {}", keys[i].time));
    }
  }
  keys_ = std::move(keys);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Both tangents equal the chord's slope, which makes the cubic a straight line: (0, 0) to (2, 4)
  // gives slope 2. Equal times skip the division, and the constructor then refuses the pair.
  float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN also lands here
  if (time >= keys_.back().time) return keys_.back().value;

  // The two returns above leave a time strictly between the first and last key, so the first later
  // key exists and has a key before it.
  auto after =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& a = *(after - 1);
  const Keyframe& b = *after;
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  // Hermite basis: value at each end, and the tangents scaled from per-time to per-segment.
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // For keys (0, 0) and (2, 4) with slopes of 2, time 1 gives s = 0.5 and 0.125 * 2 * 2 + 0.5 * 4
  // - 0.125 * 2 * 2 = 2.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void Curve::AddKey(const Keyframe& key) {
  CheckFinite(key);
  // Finds the first key not earlier than the new one: either the key to replace or the place to
  // insert before.
  auto at =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
  } else {
    keys_.insert(at, key);
  }
}

Curve Curve::FromJson(std::string_view text) {
  // With exceptions off, a syntax error yields a discarded value, which is reported below as
  // std::invalid_argument like the other errors.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw std::invalid_argument("curve is not valid JSON");
  if (!doc.is_object() || !doc.contains("keys") || !doc["keys"].is_array()) {
    throw std::invalid_argument("curve needs a \"keys\" array");
  }
  std::vector<Keyframe> keys;
  const auto& list = doc["keys"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    if (!entry.is_object()) throw std::invalid_argument(fmt::format("curve key {} is not an object", i));
    keys.push_back({ReadNumber(entry, "time", i, true), ReadNumber(entry, "value", i, true),
                    ReadNumber(entry, "in", i, false), ReadNumber(entry, "out", i, false)});
  }
  return Curve(std::move(keys));
}

std::string Curve::ToJson() const {
  // Written by hand so that each number is the shortest text that reads back as the same float.
  std::string out = "{\"keys\": [";
  for (size_t i = 0; i < keys_.size(); ++i) {
    const Keyframe& key = keys_[i];
    if (i > 0) out += ", ";
    out += fmt::format("{{\"time\": {}, \"value\": {}", key.time, key.value);
    // A zero slope can be left out because ReadNumber supplies 0 for it.
    if (key.inTangent != 0.0f) out += fmt::format(", \"in\": {}", key.inTangent);
    if (key.outTangent != 0.0f) out += fmt::format(", \"out\": {}", key.outTangent);
    out += "}";
  }
  return out + "]}";
}

}  // namespace engine
