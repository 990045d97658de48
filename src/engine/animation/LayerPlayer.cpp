#include "engine/animation/LayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A state without a clip keeps time as if it looped a clip of this many seconds.
constexpr float kClipFreeLength = 1.0f;
// Interrupting fade after fade piles up entries; beyond this many the faintest are dropped.
constexpr size_t kMaxPlaying = 8;
}  // namespace

using Controller = AnimatorController;

LayerPlayer::LayerPlayer(const AnimatorController& controller, size_t layer)
    : layer_(controller.layers.at(layer)), parameters_(controller.parameters) {
  Start(layer_.entry, 0, 0);
}

const AnimatorController::State& LayerPlayer::CurrentState() const {
  return layer_.states[static_cast<size_t>(Current().state)];
}

float LayerPlayer::Length(int state) const {
  const auto& clip = layer_.states[static_cast<size_t>(state)].clip;
  return clip ? clip->length : kClipFreeLength;
}

bool LayerPlayer::Loops(int state) const {
  const auto& clip = layer_.states[static_cast<size_t>(state)].clip;
  return clip ? clip->loop : true;
}

float LayerPlayer::NormalizedTime(const Entry& p) const {
  auto n = static_cast<float>(p.time / Length(p.state));
  return Loops(p.state) ? n : std::clamp(n, 0.0f, 1.0f);
}

float LayerPlayer::FadeProgress() const {
  if (playing_.size() <= 1 || fade_ <= 0) return 1;
  return std::clamp(fadeElapsed_ / fade_, 0.0f, 1.0f);
}

float LayerPlayer::Weight(size_t index) const {
  float f = FadeProgress();
  if (index + 1 == playing_.size()) return f;
  return playing_[index].startWeight * (1 - f);
}

void LayerPlayer::Start(int state, float normalizedTime, float fadeSeconds) {
  Entry entry;
  entry.state = state;
  entry.time = entry.previousTime = static_cast<double>(std::max(0.0f, normalizedTime)) * Length(state);
  if (fadeSeconds <= 0 || playing_.empty()) {
    playing_.assign(1, entry);
    fade_ = 0;
    fadeElapsed_ = 0;
    return;
  }
  for (size_t i = 0; i < playing_.size(); ++i) playing_[i].startWeight = Weight(i);
  std::erase_if(playing_, [](const Entry& p) { return p.startWeight <= 0; });
  while (playing_.size() >= kMaxPlaying) {
    playing_.erase(std::min_element(playing_.begin(), playing_.end(),
                                    [](const auto& a, const auto& b) { return a.startWeight < b.startWeight; }));
  }
  playing_.push_back(entry);
  fade_ = fadeSeconds;
  fadeElapsed_ = 0;
}

bool LayerPlayer::ExitTimeReached(const AnimatorController::Transition& t) const {
  if (t.exitTime == Controller::kNoExitTime) return true;
  const Entry& p = Current();
  float now = NormalizedTime(p);
  if (!Loops(p.state) || t.exitTime >= 1) return now >= t.exitTime;
  // On a looping state the exit point comes round once a pass: reached while the pass is beyond it, or when the
  // last step went past it, even if that step also wrapped into the next pass.
  float before = static_cast<float>(p.previousTime / Length(p.state));
  bool crossed = std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
  return crossed || now - std::floor(now) >= t.exitTime;
}

bool LayerPlayer::ConditionsHold(const AnimatorController::Transition& t, const Values& values) const {
  for (const auto& c : t.conditions) {
    float v = values[static_cast<size_t>(c.parameter)];
    switch (c.test) {
      case Controller::Test::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case Controller::Test::Less:
        if (!(v < c.threshold)) return false;
        break;
      case Controller::Test::IsTrue:
        if (v == 0) return false;
        break;
      case Controller::Test::IsFalse:
        if (v != 0) return false;
        break;
    }
  }
  return true;
}

void LayerPlayer::TryTransitions(Values& values) {
  int current = Current().state;
  auto tryOne = [&](const AnimatorController::Transition& t) {
    if (!ConditionsHold(t, values) || !ExitTimeReached(t)) return false;
    // Triggers are consumed by the transition that used them; the others stay set until one uses them.
    for (const auto& c : t.conditions) {
      if (parameters_[static_cast<size_t>(c.parameter)].type == Controller::ParameterType::Trigger) {
        values[static_cast<size_t>(c.parameter)] = 0;
      }
    }
    Start(t.to, 0, t.fade);
    return true;
  };
  for (const auto& t : layer_.transitions) {
    if (t.from == Controller::kAnyState && t.to != current && tryOne(t)) return;
  }
  if (InTransition()) return;
  for (const auto& t : layer_.transitions) {
    if (t.from == current && tryOne(t)) return;
  }
}

void LayerPlayer::Advance(float dt, Values& values, const EventSink& events) {
  TryTransitions(values);
  fadeElapsed_ += dt;
  for (size_t i = 0; i < playing_.size(); ++i) {
    Entry& p = playing_[i];
    const auto& state = layer_.states[static_cast<size_t>(p.state)];
    float speed = state.speed;
    if (state.speedParameter >= 0) speed *= values[static_cast<size_t>(state.speedParameter)];
    speed = std::max(speed, 0.0f);
    p.previousTime = p.time;
    p.time += static_cast<double>(dt) * speed;
    if (state.clip && !state.clip->loop) p.time = std::min<double>(p.time, state.clip->length);
    // A state that is also playing as a newer entry has handed its events over to that one.
    bool superseded = std::any_of(playing_.begin() + static_cast<long>(i) + 1, playing_.end(),
                                  [&](const Entry& q) { return q.state == p.state; });
    if (state.clip && !superseded) state.clip->CollectEvents(p.previousTime, p.time, p.fresh, events);
    p.fresh = false;
  }
  if (InTransition() && FadeProgress() >= 1) playing_.erase(playing_.begin(), playing_.end() - 1);
}

}  // namespace engine
