// An authored curve: keys of time and value with a slope on each side, joined by cubic Hermite segments.
//
// Before the first key the curve holds the first value, after the last it holds the last value. Assets store a
// curve as JSON, one object for each key with its tangents optional (0 when left out):
//   {"keys": [{"time": 0, "value": 0, "out": 2}, {"time": 1, "value": 1, "in": 0}]}
// Every number in a key must be finite.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key, value per unit of time
  float outTangent = 0;  // slope leaving the key

  bool operator==(const Keyframe&) const = default;
};

class Curve {
 public:
  Curve() = default;
  /// Keys in any order; they are sorted by time. Throws std::invalid_argument on a non-finite number or two
  /// keys at one time.
  explicit Curve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// From (t0, v0) to (t1, v1), flat at both ends.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  /// The value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  /// Adds a key in time order, replacing a key at the same time. Throws std::invalid_argument on a non-finite
  /// number.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }

  /// Reads the asset form above. Throws std::invalid_argument naming what is wrong.
  static Curve FromJson(std::string_view text);
  std::string ToJson() const;

  bool operator==(const Curve&) const = default;

 private:
  std::vector<Keyframe> keys_;  // strictly increasing in time
};

}  // namespace engine
