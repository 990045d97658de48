/*
 * Builds the parameter, layer, state and transition tables and resolves every name to an index as
 * it is added. Names are looked up at the moment of the call, so a parameter or state has to be
 * added before whatever refers to it. The building methods check their arguments before they store
 * anything, so a rejected call leaves the controller as it was. They only append, which keeps
 * indices handed out earlier valid; LayerPlayer later uses these indices without a bounds check.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

int AnimatorController::Layer::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The reference points into `layers`, so it must not be kept across a call to AddLayer, which may
// reallocate the vector.
AnimatorController::Layer& AnimatorController::LayerAt(int layer) {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) {
    throw std::invalid_argument("no layer " + std::to_string(layer));
  }
  return layers[static_cast<size_t>(layer)];
}

int AnimatorController::AddParameter(std::string name, ParameterType type, float defaultValue) {
  if (name.empty()) throw std::invalid_argument("a parameter needs a name");
  if (FindParameter(name) >= 0) throw std::invalid_argument("parameter \"" + name + "\" is declared twice");
  // Bools and triggers share the float storage, and LayerPlayer reads 0 as false and anything else
  // as true.
  if (type != ParameterType::Float && defaultValue != 0 && defaultValue != 1) {
    throw std::invalid_argument("parameter \"" + name + "\" can only start true or false");
  }
  parameters.push_back({std::move(name), type, defaultValue});
  return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddLayer(std::string name, Blend blend, float weight, std::vector<std::string> mask) {
  if (layers.empty() && (blend != Blend::Override || weight != 1 || !mask.empty())) {
    throw std::invalid_argument("the base layer overrides the whole rest pose with weight 1");
  }
  // Written as a negated range so that NaN, which fails every comparison, is rejected too.
  if (!(weight >= 0 && weight <= 1)) throw std::invalid_argument("a layer's weight lies in 0 .. 1");
  for (const auto& l : layers) {
    if (l.name == name) throw std::invalid_argument("layer \"" + name + "\" is declared twice");
  }
  Layer layer;
  layer.name = std::move(name);
  layer.blend = blend;
  layer.weight = weight;
  layer.mask = std::move(mask);
  layers.push_back(std::move(layer));
  return static_cast<int>(layers.size()) - 1;
}

int AnimatorController::AddState(int layer, std::string name, std::shared_ptr<const AnimationClip> clip, float speed,
                                 std::string_view speedParameter) {
  Layer& l = LayerAt(layer);
  // AddTransition reads "Any" as the wildcard source, so a state of that name could never be named
  // as the source of its own transitions.
  if (name.empty() || name == kAnyStateName) throw std::invalid_argument("a state needs a name other than \"Any\"");
  if (l.FindState(name) >= 0) throw std::invalid_argument("state \"" + name + "\" is declared twice");
  if (!(speed >= 0)) throw std::invalid_argument("a state's speed cannot be below 0");
  if (clip) clip->Validate();
  State state;
  state.name = std::move(name);
  state.clip = std::move(clip);
  state.speed = speed;
  // Without a speed parameter the index stays -1, and LayerPlayer then uses `speed` alone. With
  // one, speed 2 and a parameter value of 0.5 play at 2 * 0.5 = 1.
  if (!speedParameter.empty()) {
    state.speedParameter = FindParameter(speedParameter);
    if (state.speedParameter < 0 ||
        parameters[static_cast<size_t>(state.speedParameter)].type != ParameterType::Float) {
      throw std::invalid_argument("speed parameter \"" + std::string(speedParameter) + "\" is not a float parameter");
    }
  }
  l.states.push_back(std::move(state));
  return static_cast<int>(l.states.size()) - 1;
}

void AnimatorController::SetEntry(int layer, std::string_view state) {
  Layer& l = LayerAt(layer);
  int index = l.FindState(state);
  if (index < 0) throw std::invalid_argument("no state \"" + std::string(state) + "\" in layer " + l.name);
  l.entry = index;
}

void AnimatorController::AddTransition(int layer, std::string_view from, std::string_view to,
                                       std::vector<NamedCondition> conditions, float fade, float exitTime) {
  Layer& l = LayerAt(layer);
  Transition t;
  // kAnyState and FindState's "not found" are both -1, so the next check has to look at the name
  // as well as the index.
  t.from = from == kAnyStateName ? kAnyState : l.FindState(from);
  if (from != kAnyStateName && t.from < 0) throw std::invalid_argument("no state \"" + std::string(from) + "\"");
  t.to = l.FindState(to);
  if (t.to < 0) throw std::invalid_argument("no state \"" + std::string(to) + "\"");
  if (!(fade >= 0)) throw std::invalid_argument("a fade cannot be below 0 seconds");
  t.fade = fade;
  // Only exactly -1 means "no exit time"; another negative value such as -0.5 goes on to the range
  // check and throws.
  if (exitTime != kNoExitTime) {
    if (!(exitTime >= 0)) throw std::invalid_argument("an exit time cannot be below 0");
    if (t.from == kAnyState) throw std::invalid_argument("a transition from any state cannot wait for an exit time");
    const auto& clip = l.states[static_cast<size_t>(t.from)].clip;
    // LayerPlayer clamps the normalised time of such a clip to 1, so an exit time of 1.5 would
    // block the transition for good. A state without a clip counts as looping and may wait longer.
    if (clip && !clip->loop && exitTime > 1) {
      throw std::invalid_argument("an exit time beyond 1 is never reached by a clip that does not loop");
    }
    t.exitTime = exitTime;
  }
  // An empty condition list always holds, so such a transition would fire as soon as it was tried.
  if (conditions.empty() && exitTime == kNoExitTime) {
    throw std::invalid_argument("a transition without an exit time needs a condition");
  }
  for (auto& named : conditions) {
    int p = FindParameter(named.parameter);
    if (p < 0) throw std::invalid_argument("no parameter \"" + named.parameter + "\"");
    ParameterType type = parameters[static_cast<size_t>(p)].type;
    // A trigger can only be tested for being set, since firing the transition is what clears it.
    bool fits = (type == ParameterType::Float && (named.test == Test::Greater || named.test == Test::Less)) ||
                (type == ParameterType::Bool && (named.test == Test::IsTrue || named.test == Test::IsFalse)) ||
                (type == ParameterType::Trigger && named.test == Test::IsTrue);
    if (!fits) throw std::invalid_argument("parameter \"" + named.parameter + "\" cannot be tested that way");
    t.conditions.push_back({p, named.test, named.threshold});
  }
  // Order matters: among transitions from the same source, LayerPlayer takes the first one added
  // that can fire.
  l.transitions.push_back(std::move(t));
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::Clips() const {
  std::vector<std::shared_ptr<const AnimationClip>> out;
  for (const auto& l : layers) {
    for (const auto& s : l.states) {
      // Compares pointers, not names, so two distinct clips with the same name are both listed.
      if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
    }
  }
  return out;
}

float AnimatorController::ClipLength(std::string_view clipName) const {
  // When several clips share the name, the one used first, by layer and then by state, gives the
  // length.
  for (const auto& clip : Clips()) {
    if (clip->name == clipName) return clip->length;
  }
  throw std::out_of_range("no clip \"" + std::string(clipName) + "\" in the animator");
}

}  // namespace engine
