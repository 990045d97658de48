/*
 * Plays a controller's states on an object: paths are bound to bones and children once, then each
 * frame's blend of clips becomes local transforms, active flags and messages. Evaluate fixes the
 * order: the layers advance and queue their events, bones and switches are written, and the events
 * go out last, when the pose is complete. Calls that need the controller pass through EnsureReady,
 * so parameters and states can be used before the first frame. Bind rebuilds the parameter values,
 * layers, channels and clip maps together, because they refer to each other by index.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/AnimationSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"

namespace engine {

namespace {
using Type = AnimatorController::ParameterType;
// A switch follows a layer's clip once that clip holds at least this share of the blend.
constexpr float kSwitchShare = 0.5f;

const char* TypeName(Type type) {
  switch (type) {
    case Type::Float:
      return "float";
    case Type::Bool:
      return "bool";
    case Type::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

void Animator::OnEnable() {
  Runtime::Current().Service<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  if (auto* system = Runtime::Current().FindService<AnimationSystem>()) system->Remove(*this);
}

// --- binding ---

void Animator::EnsureReady() const {
  // A controller assigned later differs from bound_, so the next call binds again; parameters,
  // playing states and layer weights then start over from the new controller.
  if (!controller) throw std::logic_error("the animator on \"" + Name() + "\" has no controller");
  // Binding is lazy so that the bones exist and stand at rest when it happens; it changes no observable state.
  if (bound_ != controller) const_cast<Animator*>(this)->Bind();
}

void Animator::Bind() {
  bound_ = controller;
  const AnimatorController& c = *controller;
  values_.clear();
  // One float per parameter in the controller's order, so an index from FindParameter is valid
  // here. Bools and triggers are held as 0 or 1.
  for (const auto& p : c.parameters) values_.push_back(p.defaultValue);
  layers_.clear();
  weights_.clear();
  for (size_t i = 0; i < c.layers.size(); ++i) {
    if (c.layers[i].states.empty()) throw std::invalid_argument("layer " + c.layers[i].name + " has no states");
    layers_.emplace_back(c, i);
    weights_.push_back(c.layers[i].weight);
  }

  bones_.clear();
  switches_.clear();
  clips_.clear();
  // Gives the channel index for a path and adds the channel on first sight, so clips that key the
  // same bone share one. A path that finds no object still gets a channel, which keeps the indices
  // valid; WriteBones skips it.
  auto boneIndex = [&](const std::string& path) {
    for (size_t i = 0; i < bones_.size(); ++i) {
      if (bones_[i].path == path) return static_cast<int>(i);
    }
    Bone bone;
    bone.path = path;
    if (Object* o = GetObject().Find(path)) {
      bone.object = o;
      bone.restPosition = o->transform().LocalPosition();
      bone.restRotation = o->transform().LocalRotation();
      bone.restScale = o->transform().LocalScale();
    } else {
      log::Warn("animator on {}: no bone {}", Name(), path);
    }
    bones_.push_back(bone);
    return static_cast<int>(bones_.size()) - 1;
  };
  // Works as boneIndex does, for switched children. restActive is the state that stands whenever
  // no layer decides.
  auto switchIndex = [&](const std::string& path) {
    for (size_t i = 0; i < switches_.size(); ++i) {
      if (switches_[i].path == path) return static_cast<int>(i);
    }
    Switch s;
    s.path = path;
    if (Object* o = GetObject().Find(path)) {
      s.object = o;
      s.restActive = o->ActiveSelf();
    } else {
      log::Warn("animator on {}: no child {} to switch", Name(), path);
    }
    switches_.push_back(s);
    return static_cast<int>(switches_.size()) - 1;
  };

  // First every channel, then each clip's map onto them, so that the maps all have the full size.
  std::vector<std::vector<int>> boneOf, switchOf;
  for (const auto& clip : c.Clips()) {
    auto& b = boneOf.emplace_back();
    for (const auto& track : clip->bones) {
      int i = boneIndex(track.path);
      Bone& bone = bones_[static_cast<size_t>(i)];
      // Gathered over all the clips: a part that any one of them keys is written in every state,
      // so a state whose clip lacks that track brings the part back to rest instead of leaving it
      // where the last clip put it.
      bone.position = bone.position || !track.position.empty();
      bone.rotation = bone.rotation || !track.rotation.empty();
      bone.scale = bone.scale || !track.scale.empty();
      b.push_back(i);
    }
    auto& s = switchOf.emplace_back();
    for (const auto& track : clip->switches) s.push_back(switchIndex(track.path));
  }
  auto clips = c.Clips();
  for (size_t k = 0; k < clips.size(); ++k) {
    ClipBinding binding;
    // get() passes on no ownership, so the clip must stay alive for as long as this binding is
    // used.
    binding.clip = clips[k].get();
    // Maps a channel to the clip's own track, -1 for none. If the first clip keys hip and arm and
    // the second arm and leg, the channels are hip 0, arm 1 and leg 2, and the second clip's map
    // is -1, 0, 1.
    binding.bones.assign(bones_.size(), -1);
    binding.switches.assign(switches_.size(), -1);
    for (size_t t = 0; t < boneOf[k].size(); ++t)
      binding.bones[static_cast<size_t>(boneOf[k][t])] = static_cast<int>(t);
    for (size_t t = 0; t < switchOf[k].size(); ++t) {
      binding.switches[static_cast<size_t>(switchOf[k][t])] = static_cast<int>(t);
    }
    clips_.push_back(std::move(binding));
  }
  stateClips_.clear();
  for (size_t l = 0; l < c.layers.size(); ++l) {
    auto& indices = stateClips_.emplace_back();
    for (const auto& state : c.layers[l].states) {
      // The position in `clips` is also the index into clips_, which was filled in the same order.
      // A state without a clip gets -1.
      auto found = std::find(clips.begin(), clips.end(), state.clip);
      indices.push_back(state.clip ? static_cast<int>(found - clips.begin()) : -1);
    }
  }
  for (auto& bone : bones_) {
    for (size_t l = 0; l < c.layers.size(); ++l) bone.inMask.push_back(InMask(l, bone.path));
  }
  renderers_.clear();
  // Gathered once for SeenLastFrame; a renderer added below the object later is not consulted
  // until the next binding.
  for (MeshRenderer* r : GetObject().GetAllInChildren<MeshRenderer>(true)) renderers_.emplace_back(r);
}

// Null for a state without a clip. Such a state adds nothing to its layer's pose, so what lies
// below shows through its share.
const Animator::ClipBinding* Animator::BindingOf(size_t layer, int state) const {
  int clip = stateClips_[layer][static_cast<size_t>(state)];
  return clip < 0 ? nullptr : &clips_[static_cast<size_t>(clip)];
}

// --- parameters ---

int Animator::Parameter(std::string_view name, Type type) const {
  // Binding comes first, since it replaces both bound_ and the values the returned index is meant
  // for. An unknown name or a parameter of another type throws, so SetBool on a trigger fails at
  // the call and changes nothing.
  EnsureReady();
  int index = bound_->FindParameter(name);
  if (index < 0)
    throw std::invalid_argument("the animator on \"" + Name() + "\" has no parameter " + std::string(name));
  Type actual = bound_->parameters[static_cast<size_t>(index)].type;
  if (actual != type) {
    throw std::invalid_argument("parameter " + std::string(name) + " is a " + TypeName(actual) + ", not a " +
                                TypeName(type));
  }
  return index;
}

bool Animator::HasParameter(std::string_view name) const {
  EnsureReady();
  return bound_->FindParameter(name) >= 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  values_[static_cast<size_t>(Parameter(name, Type::Float))] = value;
}

float Animator::GetFloat(std::string_view name) const {
  return values_[static_cast<size_t>(Parameter(name, Type::Float))];
}

void Animator::SetBool(std::string_view name, bool value) {
  values_[static_cast<size_t>(Parameter(name, Type::Bool))] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  return values_[static_cast<size_t>(Parameter(name, Type::Bool))] != 0;
}

void Animator::SetTrigger(std::string_view name) {
  values_[static_cast<size_t>(Parameter(name, Type::Trigger))] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  values_[static_cast<size_t>(Parameter(name, Type::Trigger))] = 0;
}

// --- states and layers ---

std::vector<int> Animator::LayersWith(std::string_view state, int layer) const {
  // A negative `layer` searches all layers. The result is in rising order and empty when the state
  // is not found.
  EnsureReady();
  std::vector<int> out;
  for (int i = 0; i < LayerCount(); ++i) {
    if ((layer < 0 || layer == i) && bound_->layers[static_cast<size_t>(i)].FindState(state) >= 0) out.push_back(i);
  }
  return out;
}

bool Animator::HasState(std::string_view state, int layer) const {
  return !LayersWith(state, layer).empty();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float fadeSeconds, int layer, float normalizedTime) {
  // Checked apart from the state search, so that the error names the layer when the layer is at
  // fault.
  if (layer >= LayerCount())
    throw std::invalid_argument("the animator on \"" + Name() + "\" has no layer " + std::to_string(layer));
  auto layers = LayersWith(state, layer);
  if (layers.empty())
    throw std::invalid_argument("the animator on \"" + Name() + "\" has no state " + std::string(state));
  for (int l : layers) {
    auto& player = layers_[static_cast<size_t>(l)];
    // The state's index is looked up for each layer anew, as the same name can stand at different
    // places in different layers.
    player.Start(bound_->layers[static_cast<size_t>(l)].FindState(state), normalizedTime, fadeSeconds);
  }
}

int Animator::LayerCount() const {
  EnsureReady();
  return static_cast<int>(layers_.size());
}

int Animator::LayerIndex(std::string_view name) const {
  EnsureReady();
  for (size_t i = 0; i < bound_->layers.size(); ++i) {
    if (bound_->layers[i].name == name) return static_cast<int>(i);
  }
  // Check for this before passing the result on: CrossFade and HasState take a negative layer to
  // mean all layers, while Player throws on it.
  return -1;
}

const LayerPlayer& Animator::Player(int layer) const {
  if (layer < 0 || layer >= LayerCount()) {
    throw std::invalid_argument("the animator on \"" + Name() + "\" has no layer " + std::to_string(layer));
  }
  return layers_[static_cast<size_t>(layer)];
}

float Animator::LayerWeight(int layer) const {
  // Called only for its range check, which also binds the controller if needed.
  Player(layer);
  return weights_[static_cast<size_t>(layer)];
}

void Animator::SetLayerWeight(int layer, float weight) {
  Player(layer);
  // The base layer is the pose everything else is built on; it cannot be faded out.
  if (layer > 0) weights_[static_cast<size_t>(layer)] = std::clamp(weight, 0.0f, 1.0f);
}

const std::string& Animator::CurrentStateName(int layer) const {
  return Player(layer).CurrentState().name;
}

const std::string& Animator::CurrentClipName(int layer) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kNone;
  const auto& clip = Player(layer).CurrentState().clip;
  return clip ? clip->name : kNone;
}

float Animator::NormalizedTime(int layer) const {
  return Player(layer).NormalizedTime();
}

bool Animator::IsInTransition(int layer) const {
  return Player(layer).InTransition();
}

float Animator::ClipLength(std::string_view clipName) const {
  EnsureReady();
  return bound_->ClipLength(clipName);
}

std::vector<std::shared_ptr<const AnimationClip>> Animator::Clips() const {
  EnsureReady();
  return bound_->Clips();
}

// --- the frame ---

bool Animator::InMask(size_t layer, const std::string& path) const {
  const auto& mask = bound_->layers[layer].mask;
  if (mask.empty()) return true;
  for (const auto& m : mask) {
    // A mask entry covers its object and everything below it. The test for '/' keeps to whole
    // names: "Spine/Arm" covers "Spine/Arm/Hand" but not "Spine/Armor".
    if (path == m || (path.size() > m.size() && path.compare(0, m.size(), m) == 0 && path[m.size()] == '/')) {
      return true;
    }
  }
  return false;
}

void Animator::Evaluate(float dt) {
  EnsureReady();
  fired_.clear();
  // Events are only recorded while the layers advance; running handlers here could change the very
  // layers being walked.
  auto sink = [this](const AnimationClip::Event& e) { fired_.push_back({e.name, e.number}); };
  for (auto& layer : layers_) layer.Advance(dt, values_, sink);
  // Culling spares only bone writes. States, switches and events go on for an unseen object, so it
  // is in the right state when it comes into view.
  WriteBones(culling == Culling::UpdateTransforms && !SeenLastFrame());
  WriteSwitches();
  // Moving the list out leaves Deliver with its own, so a handler that leads back into Evaluate
  // cannot disturb the events still waiting.
  Deliver(std::move(fired_));
}

// Averages the bone over the layer's playing states, with a separate weight for each part, since a
// track may key only some of them. States at 0.25 and 0.75 with x at 4 and 8 give 7. If only the
// second keys the position, x is 8 and positionWeight stays 0.75, which BlendLayer uses as the
// coverage.
Animator::LayerPose Animator::SampleLayer(size_t layer, size_t bone) const {
  LayerPose pose;
  const LayerPlayer& player = layers_[layer];
  const auto& entries = player.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    float w = player.Weight(i);
    const ClipBinding* binding = BindingOf(layer, entries[i].state);
    if (w <= 0 || binding == nullptr || binding->bones[bone] < 0) continue;
    const AnimationClip& clip = *binding->clip;
    const auto& track = clip.bones[static_cast<size_t>(binding->bones[bone])];
    float at = clip.LocalTime(entries[i].time);
    if (!track.position.empty()) {
      pose.position += clip.Sample(track.position, at) * w;
      pose.positionWeight += w;
    }
    if (!track.rotation.empty()) {
      // A running weighted average of rotations: each new one pulls by its share of the weight so far.
      Quat sample = clip.Sample(track.rotation, at);
      // With weights 0.25 and 0.75, the second sample pulls by 0.75 / 1. Three equal weights pull
      // by 1, 1/2 and 1/3, so none counts for more just by its place.
      pose.rotation = pose.rotationWeight == 0 ? sample : Slerp(pose.rotation, sample, w / (pose.rotationWeight + w));
      pose.rotationWeight += w;
    }
    if (!track.scale.empty()) {
      pose.scale += clip.Sample(track.scale, at) * w;
      pose.scaleWeight += w;
    }
  }
  // Zero weight means that no playing state keyed the part; dividing then would give NaN.
  if (pose.positionWeight > 0) pose.position /= pose.positionWeight;
  if (pose.scaleWeight > 0) pose.scale /= pose.scaleWeight;
  return pose;
}

void Animator::BlendLayer(size_t layer, const Bone& bone, const LayerPose& pose, Vec3& position, Quat& rotation,
                          Vec3& scale) const {
  // Where the layer's playing states cover less than all of a part, what lies below shows through the rest.
  float weight = weights_[layer];
  // Coverage times layer weight: 0.75 covered in a layer at 0.5 gives 0.375. The cap keeps weights
  // that add up to more than 1 from pushing the blend past the sample.
  float kp = std::min(pose.positionWeight, 1.0f) * weight;
  float kq = std::min(pose.rotationWeight, 1.0f) * weight;
  float ks = std::min(pose.scaleWeight, 1.0f) * weight;
  // An additive layer applies its difference from the rest pose. Rest y 1, sample 1.2 and a share
  // of 0.5 add 0.1; for scale the difference is a ratio, so rest 2, sample 3 and the same share
  // multiply by 1.25. The rotation difference goes on the right, in the bone's own axes.
  if (bound_->layers[layer].blend == AnimatorController::Blend::Additive) {
    if (kp > 0) position += (pose.position - bone.restPosition) * kp;
    if (kq > 0) rotation = rotation * Slerp(Quat(1, 0, 0, 0), glm::inverse(bone.restRotation) * pose.rotation, kq);
    if (ks > 0) scale *= glm::mix(Vec3(1), pose.scale / bone.restScale, ks);
    return;
  }
  if (kp > 0) position = glm::mix(position, pose.position, kp);
  if (kq > 0) rotation = Slerp(rotation, pose.rotation, kq);
  if (ks > 0) scale = glm::mix(scale, pose.scale, ks);
}

bool Animator::SeenLastFrame() const {
  // With nothing to judge visibility by, the object counts as seen and is animated in full.
  if (renderers_.empty()) return true;
  // Before the first drawn frame, and without a window, nothing has been seen.
  const auto* renderer = Runtime::Current().FindService<Renderer>();
  if (renderer == nullptr || renderer->DrawnFrames() == 0) return false;
  for (const auto& ref : renderers_) {
    const MeshRenderer* r = ref.TryGet();
    if (r != nullptr && r->WasVisible()) return true;
  }
  return false;
}

void Animator::WriteBones(bool watchedOnly) {
  for (size_t b = 0; b < bones_.size(); ++b) {
    const Bone& bone = bones_[b];
    Object* object = bone.object.TryGet();
    if (object == nullptr) continue;
    // A watched transform is kept up to date even while the object is unseen.
    if (watchedOnly && object->transform().Watchers() == 0) continue;
    // Each frame starts from rest and not from the last written pose; otherwise additive layers
    // would pile up from frame to frame.
    Vec3 position = bone.restPosition;
    Quat rotation = bone.restRotation;
    Vec3 scale = bone.restScale;
    for (size_t l = 0; l < layers_.size(); ++l) {
      // Layers run in rising order, each blending over the result of those below, so their order
      // in the controller matters.
      if (weights_[l] > 0 && bone.inMask[l]) BlendLayer(l, bone, SampleLayer(l, b), position, rotation, scale);
    }
    // Only what some clip keys: the rest of the pose belongs to whoever else moves the bone. A part that holds
    // still is not written, so that what follows the bone (its colliders, above all) has nothing to bring up to
    // date.
    Transform& t = object->transform();
    if (bone.position && t.LocalPosition() != position) t.SetLocalPosition(position);
    if (bone.rotation && t.LocalRotation() != glm::normalize(rotation)) t.SetLocalRotation(rotation);
    if (bone.scale && t.LocalScale() != scale) t.SetLocalScale(scale);
  }
}

void Animator::WriteSwitches() {
  for (size_t s = 0; s < switches_.size(); ++s) {
    Object* object = switches_[s].object.TryGet();
    if (object == nullptr) continue;
    // Each layer that plays the switch strongly enough decides over the ones below; within a layer, the
    // heaviest state does.
    bool active = switches_[s].restActive;
    for (size_t l = 0; l < layers_.size(); ++l) {
      const LayerPlayer& player = layers_[l];
      const auto& entries = player.Entries();
      float best = 0;
      for (size_t i = 0; i < entries.size(); ++i) {
        const ClipBinding* binding = BindingOf(l, entries[i].state);
        float share = player.Weight(i) * weights_[l];
        // States at 0.6 and 0.4 in a layer of weight 1 leave the decision to the first. At layer
        // weight 0.8 its share is 0.48, too little, and the lower layers or restActive stand. On a
        // tie at 0.5 the earlier entry wins.
        if (binding == nullptr || binding->switches[s] < 0 || share < kSwitchShare || share <= best) continue;
        best = share;
        const AnimationClip& clip = *binding->clip;
        active =
            clip.Sample(clip.switches[static_cast<size_t>(binding->switches[s])].keys, clip.LocalTime(entries[i].time));
      }
    }
    if (object->ActiveSelf() != active) object->SetActive(active);
  }
}

void Animator::Deliver(std::vector<Fired> fired) {
  if (fired.empty()) return;
  // A handler may destroy or disable anything, this animator included: work only from copies and references.
  Ref<Object> target = &GetObject();
  Runtime& runtime = GetObject().GetRuntime();
  for (const auto& event : fired) {
    // Tested before each event, because a handler of the one before may have destroyed the object.
    if (!target) return;
    // Gathered anew for each event, so components added by an earlier handler are included. The
    // references let the loop pass over one that is destroyed before its turn.
    std::vector<Ref<Component>> receivers;
    for (size_t i = 0; i < target->ComponentCount(); ++i) receivers.emplace_back(&target->ComponentAt(i));
    for (auto& r : receivers) {
      if (r) runtime.Guarded("animation event", [&] { r->ReceiveMessage(event.name, {}, event.number); });
    }
  }
}

}  // namespace engine
