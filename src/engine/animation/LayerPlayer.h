// The progress of one layer of an Animator: which states play, how far each is, and their cross-fade weights.
//
// The state that the layer last entered is its current state; the ones it is fading away from keep playing
// with falling weights until the fade ends. A new fade that starts during one takes every playing state's
// weight as it stands, so the weights always add up to 1 and an interrupted fade never jumps.
#pragma once

#include <functional>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

class LayerPlayer {
 public:
  struct Entry {
    int state = 0;
    double time = 0;          // seconds into the state, past the clip's end when it loops
    double previousTime = 0;  // before the last advance
    float startWeight = 1;    // weight when the current fade began
    bool fresh = true;        // not yet advanced: an event at its start time is still due
  };
  using EventSink = std::function<void(const AnimationClip::Event&)>;
  /// Float, bool and trigger values by parameter index; triggers are consumed here.
  using Values = std::vector<float>;

  /// Plays layer `layer` of `controller`, which must outlive it, from its entry state.
  LayerPlayer(const AnimatorController& controller, size_t layer);

  /// Enters `state` at a normalised time; with a fade above 0 the playing states fade out meanwhile.
  void Start(int state, float normalizedTime, float fadeSeconds);

  /// One frame: tries the transitions, then moves every playing state on by `dt` times its speed and reports
  /// the events it passes.
  void Advance(float dt, Values& values, const EventSink& events);

  const std::vector<Entry>& Entries() const { return playing_; }
  /// The weight of playing entry `index` in the layer's blend.
  float Weight(size_t index) const;
  const Entry& Current() const { return playing_.back(); }
  const AnimatorController::State& CurrentState() const;
  bool InTransition() const { return playing_.size() > 1; }
  /// Progress through the current state: passes and fraction for a looping one, 0 .. 1 for one that stops.
  float NormalizedTime() const { return NormalizedTime(Current()); }
  float NormalizedTime(const Entry& p) const;

 private:
  float FadeProgress() const;
  float Length(int state) const;
  bool Loops(int state) const;
  bool ExitTimeReached(const AnimatorController::Transition& t) const;
  bool ConditionsHold(const AnimatorController::Transition& t, const Values& values) const;
  void TryTransitions(Values& values);

  const AnimatorController::Layer& layer_;
  const std::vector<AnimatorController::Parameter>& parameters_;
  std::vector<Entry> playing_;
  float fade_ = 0;
  float fadeElapsed_ = 0;
};

}  // namespace engine
