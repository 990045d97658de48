// Plays an AnimatorController on the bones below its object: keeps the parameters, runs each layer's state
// machine, writes the blended pose to the bone objects, switches child objects and delivers the clips' events.
//
// The animation system evaluates every enabled animator in the frame's animation phase, after updates and
// before after-frame hooks (OnLateUpdate), on every peer, with or without a window and whether or not anything
// sees it. So code that sets a parameter in an update sees its effect in the same frame, and after-frame code may
// override a bone: the animator writes only the parts of a bone's pose that its clips have keys for, each frame.
//
// An event is a message with the event's name and integer, sent to each component of the animator's object;
// components receive it through OnMessage, and an event that nobody receives is ignored.
//
// A mob nobody sees need not move its limbs: with culling UpdateTransforms, while none of the renderers below the
// animator was drawn in the last drawn frame, only the bones that colliders ride on are posed (their colliders and
// whatever reads them stay right); the rest hold their pose until the object is drawn again, a frame late.
//
// Bones are found by path when the animator is first used, and their local poses at that moment are the rest
// pose. Names that no state, layer or parameter has are errors (std::invalid_argument): a misspelt name must not
// do nothing silently.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/LayerPlayer.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer;

class Animator : public Component {
 public:
  /// What the animator does while no renderer below it was drawn in the last drawn frame.
  enum class Culling {
    Always,            ///< poses every bone all the same
    UpdateTransforms,  ///< runs the state machines, switches and events, but poses only bones that carry colliders
  };

  std::shared_ptr<const AnimatorController> controller;  // authored
  Culling culling = Culling::Always;                     // authored

  // --- parameters ---
  bool HasParameter(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// Stays set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // --- states; layer -1 means every layer that has a state of that name ---
  bool HasState(std::string_view state, int layer = -1) const;
  /// Enters the state at once, at `normalizedTime`, also when it is playing already.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  /// Enters the state with a cross-fade of `fadeSeconds`.
  void CrossFade(std::string_view state, float fadeSeconds, int layer = -1, float normalizedTime = 0);

  // --- layers ---
  int LayerCount() const;
  int LayerIndex(std::string_view name) const;
  float LayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  /// The state the layer is in, or fading to.
  const std::string& CurrentStateName(int layer) const;
  /// The name of the current state's clip; empty when it has none.
  const std::string& CurrentClipName(int layer) const;
  /// Passes and fraction through a looping state, 0 .. 1 through one that stops.
  float NormalizedTime(int layer) const;
  bool IsInTransition(int layer) const;

  // --- clips ---
  /// The length in seconds of a clip that one of the states plays; throws std::out_of_range otherwise.
  float ClipLength(std::string_view clipName) const;
  std::vector<std::shared_ptr<const AnimationClip>> Clips() const;

  /// One step of `dt` seconds: the state machines, the pose, then the events. The animation system calls it.
  void Evaluate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Bone {
    std::string path;
    Ref<Object> object;
    bool position = false, rotation = false, scale = false;  // which parts of the pose some clip keys
    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
    Vec3 restScale{1};
    std::vector<bool> inMask;  // for each layer
  };
  struct Switch {
    std::string path;
    Ref<Object> object;
    bool restActive = true;
  };
  /// For one clip: which of its tracks drives each bone and switch, -1 for none.
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<int> bones;
    std::vector<int> switches;
  };
  struct Fired {
    std::string name;
    int number;
  };

  /// Binds the controller on first use and again whenever it is replaced.
  void EnsureReady() const;
  void Bind();
  int Parameter(std::string_view name, AnimatorController::ParameterType type) const;
  const LayerPlayer& Player(int layer) const;
  std::vector<int> LayersWith(std::string_view state, int layer) const;
  bool InMask(size_t layer, const std::string& path) const;
  /// The binding of a state's clip, or nullptr when the state has none.
  const ClipBinding* BindingOf(size_t layer, int state) const;
  /// One layer's pose of one bone: its playing states averaged by weight, over those that key each part.
  struct LayerPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{0};
    float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
  };
  LayerPose SampleLayer(size_t layer, size_t bone) const;
  void BlendLayer(size_t layer, const Bone& bone, const LayerPose& pose, Vec3& position, Quat& rotation,
                  Vec3& scale) const;
  /// Whether a renderer below the animator was drawn in the last drawn frame; true when it had none when bound.
  bool SeenLastFrame() const;
  /// `watchedOnly` poses only the bones that have a collider or body on them or below them.
  void WriteBones(bool watchedOnly);
  void WriteSwitches();
  void Deliver(std::vector<Fired> fired);

  std::shared_ptr<const AnimatorController> bound_;
  std::vector<float> values_;
  std::vector<LayerPlayer> layers_;
  std::vector<float> weights_;
  std::vector<Bone> bones_;
  std::vector<Switch> switches_;
  std::vector<ClipBinding> clips_;
  std::vector<std::vector<int>> stateClips_;  // for each layer and state: an index into clips_, or -1
  std::vector<Fired> fired_;
  std::vector<Ref<MeshRenderer>> renderers_;
};

}  // namespace engine
