// A state machine of clips: parameters, and layers of states joined by transitions. Shared, immutable once built;
// each Animator plays its own copy of the parameters and the layers' progress.
//
// A layer plays one state at a time and cross-fades to the next. The first layer is the base: it overrides the
// rest pose. Later layers override what lies below them, or add their difference from the rest pose to it, with
// the layer's weight, and only on the bones inside their mask (all bones when the mask is empty). A layer touches
// only the parts of a pose its playing clips have keys for; the base fades towards the rest pose where its clips
// stop covering a bone. A state without a clip shows the layers below it.
//
// A transition fires when all its conditions hold and, if it has an exit time, once the state's normalised time
// has reached it: on every pass of a looping state for an exit time below 1. Triggers that a transition tests are
// consumed when it fires. Transitions from any state are tried first, and also during a cross-fade; those from
// the current state only once the layer has finished fading.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimatorController {
 public:
  enum class ParameterType { Float, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
  };

  enum class Test {
    Greater,  // a float above the threshold
    Less,     // a float below the threshold
    IsTrue,   // a bool that is true, or a trigger that is set
    IsFalse,  // a bool that is false
  };
  struct Condition {
    int parameter = 0;
    Test test = Test::IsTrue;
    float threshold = 0;
  };
  /// A condition written by parameter name, for building.
  struct NamedCondition {
    std::string parameter;
    Test test = Test::IsTrue;
    float threshold = 0;
  };

  static constexpr int kAnyState = -1;
  static constexpr float kNoExitTime = -1;
  struct Transition {
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    float exitTime = kNoExitTime;  // normalised time of the source state
    float fade = 0;                // seconds of cross-fade
  };

  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // empty: the state shows the layers below
    float speed = 1;
    int speedParameter = -1;  // a float that multiplies `speed`, or -1
  };

  enum class Blend { Override, Additive };
  struct Layer {
    std::string name;
    Blend blend = Blend::Override;
    float weight = 1;
    std::vector<std::string> mask;  // bone paths whose subtrees the layer may move; empty: all
    std::vector<State> states;
    std::vector<Transition> transitions;
    int entry = 0;
    /// The index of a state, or -1.
    int FindState(std::string_view name) const;
  };

  /// The name that stands for every state as the source of a transition.
  static constexpr std::string_view kAnyStateName = "Any";

  std::vector<Parameter> parameters;
  std::vector<Layer> layers;

  // --- building; each throws std::invalid_argument naming what is wrong ---
  int AddParameter(std::string name, ParameterType type, float defaultValue = 0);
  /// The first layer must be an overriding one of weight 1.
  int AddLayer(std::string name, Blend blend = Blend::Override, float weight = 1, std::vector<std::string> mask = {});
  /// The first state of a layer is its entry until SetEntry says otherwise.
  int AddState(int layer, std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1,
               std::string_view speedParameter = {});
  void SetEntry(int layer, std::string_view state);
  /// `from` may be kAnyStateName. A transition without an exit time needs a condition.
  void AddTransition(int layer, std::string_view from, std::string_view to, std::vector<NamedCondition> conditions,
                     float fade, float exitTime = kNoExitTime);

  /// The index of a parameter, or -1.
  int FindParameter(std::string_view name) const;
  /// Every clip the states use, each once, in the order of first use.
  std::vector<std::shared_ptr<const AnimationClip>> Clips() const;
  /// The length in seconds of the clip with that name; throws std::out_of_range when no state uses one.
  float ClipLength(std::string_view clipName) const;

 private:
  Layer& LayerAt(int layer);
};

}  // namespace engine
