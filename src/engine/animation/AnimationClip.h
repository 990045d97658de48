// A clip: keyframed local poses of bone objects, on/off switches of child objects, and named events, over a
// length in seconds. Clips are shared, immutable data; an Animator plays them.
//
// Positions and scales are interpolated linearly, rotations by spherical interpolation, with the factor eased
// between keys when the clip is smooth. A looping clip runs from its last key back to its first one at the
// clip's length; one that does not loop holds its last key. Switches hold each key's value until the next key.
// Paths name objects below the animated object, child names separated by '/'.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"

namespace engine {

class AnimationClip {
 public:
  template <class T>
  struct Key {
    float time;  // seconds from the clip's start
    T value;
  };
  struct BoneTrack {
    std::string path;
    std::vector<Key<Vec3>> position;  // each may be empty: that part of the pose is left alone
    std::vector<Key<Quat>> rotation;
    std::vector<Key<Vec3>> scale;
  };
  struct SwitchTrack {
    std::string path;
    std::vector<Key<bool>> keys;
  };
  struct Event {
    float time;
    std::string name;  // delivered as a message to the components of the animated object
    int number = 0;
  };
  enum class Interpolation { Linear, Smooth };

  std::string name;
  float length = 1.0f;  // seconds; above 0
  bool loop = false;
  Interpolation interpolation = Interpolation::Smooth;
  std::vector<BoneTrack> bones;
  std::vector<SwitchTrack> switches;
  std::vector<Event> events;  // in time order

  /// Checks the contract above (keys in order and inside the clip, a length above 0, events sorted) and
  /// throws std::invalid_argument naming the first fault.
  void Validate() const;

  /// The clip time in 0..length of a playing time that may run past the end: wrapped when looping, else held.
  float LocalTime(double playingTime) const;

  Vec3 Sample(const std::vector<Key<Vec3>>& keys, float time) const;
  Quat Sample(const std::vector<Key<Quat>>& keys, float time) const;
  bool Sample(const std::vector<Key<bool>>& keys, float time) const;

  /// Calls `fire` for every event passed when the playing time moves from `from` to `to` (to >= from): those
  /// after `from` up to and including `to`, and one at `from` itself when `includeFrom`. A looping clip fires an
  /// event once on each pass through it, in time order, however long the step; at most `maxFirings` in all.
  void CollectEvents(double from, double to, bool includeFrom, const std::function<void(const Event&)>& fire,
                     int maxFirings = 64) const;
};

}  // namespace engine
