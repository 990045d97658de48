/*
 * Evaluates the listed animators once a frame; Remove only blanks an entry and OnAnimate erases
 * blanks before its loop, so the list never shifts under a running pass.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
  for (const auto& a : animators_) {
    if (a.TryGet() == &animator) return;
  }
  animators_.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  for (auto& a : animators_) {
    if (a.TryGet() == &animator) a.Reset();
  }
}

void AnimationSystem::OnAnimate(float dt) {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  // Animators that an event enables during the pass wait for the next frame.
  size_t count = animators_.size();
  Runtime& runtime = Runtime::Current();
  for (size_t i = 0; i < count; ++i) {
    // A copy, because an event that enables an animator can make Add reallocate the vector during
    // Evaluate.
    Ref<Animator> a = animators_[i];
    if (a && a->IsActiveAndEnabled()) runtime.Guarded("animation", [&] { a->Evaluate(dt); });
  }
}

}  // namespace engine
