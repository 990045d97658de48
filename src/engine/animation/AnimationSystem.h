// The engine service that runs every enabled Animator in the frame's animation phase. Animators join it when
// they are enabled and leave when disabled, so a hidden object costs nothing here.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace engine {

class Animator;

class AnimationSystem : public Module {
 public:
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void OnAnimate(float dt) override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
