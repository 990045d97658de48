/*
 * Runs property animations from one shared list that is stepped each frame. The factory functions
 * read the start value, wrap the interpolation in a function of progress and pass it to Start,
 * which files the state with the runner. The runner owns the states while the handles hold weak
 * references, so a handle kept past the end does nothing. Stopping or finishing a tween only sets
 * its done flag; the entry leaves the list at the end of the next animation step.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct TweenState {
  // Shared with the target, so whether it still lives can be asked after it is gone.
  std::shared_ptr<LifeToken> life;
  // Used only as an identity to compare. It is the object itself for scale, position and rotation
  // tweens, and the component for the others; `object` is the owning object in both cases.
  const Lifetime* target = nullptr;
  Object* object = nullptr;
  TweenKind kind = TweenKind::Value;
  float duration = 0;
  float elapsed = 0;
  Ease ease = Ease::Linear;
  bool realTime = false;
  bool done = false;
  std::function<void(float)> apply;  // takes the eased progress
  std::function<void()> onComplete;
};

namespace {

/// Runs every tween once per frame, in the animation phase.
class TweenRunner final : public Module {
 public:
  std::vector<std::shared_ptr<TweenState>> tweens;

  void OnAnimate(float scaledDelta) override {
    float realDelta = Runtime::Current().unscaledDeltaTime();
    size_t count = tweens.size();  // tweens started by a callback wait for the next frame
    for (size_t i = 0; i < count; ++i) {
      // Holds its own reference, because a callback may start a tween and make the vector
      // reallocate.
      auto t = tweens[i];
      if (t->done) continue;
      // Must come before any apply call: most of the apply functions hold plain references into
      // the target.
      if (!t->life->alive) {
        t->done = true;
        continue;
      }
      t->elapsed += t->realTime ? realDelta : scaledDelta;
      // A zero duration ends here on its first step, before the division below. With a duration of
      // 0.25, an elapsed time of 0.26 also ends here, so the last value applied is that of
      // progress 1 and not beyond it.
      if (t->elapsed >= t->duration) {
        Finish(*t);
      } else {
        float progress = Evaluate(t->ease, t->elapsed / t->duration);
        Runtime::Current().Guarded("tween", [&] { t->apply(progress); });
      }
    }
    // Erasing waits until the loop is over, so the indices and the count taken above stay valid.
    std::erase_if(tweens, [](const auto& t) { return t->done; });
  }

  static void Finish(TweenState& t) {
    if (t.done) return;
    // Set before the callbacks run, so a callback that completes the same tween again returns at
    // the check above.
    t.done = true;
    if (!t.life->alive) return;
    Runtime::Current().Guarded("tween", [&] { t.apply(1.0f); });
    if (t.onComplete) {
      // Moved out of the state, so the callback and what it captured are released once it has run.
      auto done = std::move(t.onComplete);
      Runtime::Current().Guarded("tween completion", [&] { done(); });
    }
  }
};

TweenRunner& Runner() {
  return Runtime::Current().Service<TweenRunner>();
}

template <class Match>
void FinishWhere(Match match, bool complete) {
  // Callbacks run by Finish may start tweens and change the runner's list. The copy keeps the
  // iteration valid and leaves those new tweens running, even if they match.
  auto snapshot = Runner().tweens;
  for (auto& t : snapshot) {
    if (t->done || !match(*t)) continue;
    if (complete) {
      TweenRunner::Finish(*t);
    } else {
      t->done = true;
    }
  }
}

}  // namespace

// Does not stop earlier tweens on the same property. If two overlap, both are applied each frame
// and the one started later writes last.
Tween Tween::Start(const Lifetime& target, Object& object, TweenKind kind, float duration,
                   std::function<void(float)> apply) {
  auto state = std::make_shared<TweenState>();
  state->life = target.Life();
  state->target = &target;
  state->object = &object;
  state->kind = kind;
  state->duration = std::max(duration, 0.0f);
  state->apply = std::move(apply);
  Runner().tweens.push_back(state);
  return Tween(state);
}

Tween Tween::Scale(Object& object, Vec3 to, float duration) {
  Transform& t = object.transform();
  Vec3 from = t.LocalScale();
  // Progress is not clamped, so an easing curve that passes 1 carries the scale beyond `to` for a
  // while. From 1 to 3, progress 0.5 gives 2 and progress 1.1 gives 3.2.
  return Start(object, object, TweenKind::Scale, duration,
               [&t, from, to](float p) { t.SetLocalScale(from + (to - from) * p); });
}

Tween Tween::Position(Object& object, Vec3 to, float duration) {
  if (auto* rect = object.Get<RectTransform>()) {
    // The tween's lifetime is tied to the object, so the component is held by a checked reference
    // in case it goes first. The z of `to` is dropped on this path.
    Ref<RectTransform> r = rect;
    Vec2 from = rect->anchoredPosition;
    Vec2 target(to);
    return Start(object, object, TweenKind::Position, duration, [r, from, target](float p) {
      if (r) r->anchoredPosition = from + (target - from) * p;
    });
  }
  Transform& t = object.transform();
  Vec3 from = t.LocalPosition();
  return Start(object, object, TweenKind::Position, duration,
               [&t, from, to](float p) { t.SetLocalPosition(from + (to - from) * p); });
}

Tween Tween::Rotation(Object& object, Vec3 eulerDegrees, float duration) {
  Transform& t = object.transform();
  Vec3 from = t.LocalEulerAngles();
  // The shorter way round is not sought: from 350 to 10 the angle runs back through 180 at half
  // progress instead of going forward by 20.
  return Start(object, object, TweenKind::Rotation, duration,
               [&t, from, eulerDegrees](float p) { t.SetLocalEulerAngles(from + (eulerDegrees - from) * p); });
}

Tween Tween::Alpha(CanvasGroup& group, float to, float duration) {
  float from = group.alpha;
  return Start(group, group.GetObject(), TweenKind::Alpha, duration,
               [&group, from, to](float p) { group.alpha = from + (to - from) * p; });
}

Tween Tween::ColorTo(Graphic& graphic, Color to, float duration) {
  Color from = graphic.color;
  return Start(graphic, graphic.GetObject(), TweenKind::Color, duration,
               [&graphic, from, to](float p) { graphic.color = from + (to - from) * p; });
}

Tween Tween::Fade(Graphic& graphic, float to, float duration) {
  float from = graphic.FadeAlpha();
  return Start(graphic, graphic.GetObject(), TweenKind::Fade, duration,
               [&graphic, from, to](float p) { graphic.SetFadeAlpha(from + (to - from) * p); });
}

Tween Tween::Value(Component& owner, float from, float to, float duration, std::function<void(float)> set) {
  return Start(owner, owner.GetObject(), TweenKind::Value, duration,
               [from, to, set = std::move(set)](float p) { set(from + (to - from) * p); });
}

void Tween::Complete(Object& object) {
  // Matches tweens on the object and on its components, as each records the owning object.
  FinishWhere([&](const TweenState& t) { return t.object == &object; }, true);
}

void Tween::Complete(Component& component) {
  FinishWhere([&](const TweenState& t) { return t.target == &component; }, true);
}

void Tween::Kill(Object& object) {
  FinishWhere([&](const TweenState& t) { return t.object == &object; }, false);
}

void Tween::Kill(Component& component, TweenKind kind) {
  FinishWhere([&](const TweenState& t) { return t.target == &component && t.kind == kind; }, false);
}

bool Tween::IsTweening(const Object& object) {
  auto& all = Runner().tweens;
  return std::any_of(all.begin(), all.end(), [&](const auto& t) { return !t->done && t->object == &object; });
}

int Tween::RunningCount() {
  auto& all = Runner().tweens;
  return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& t) { return !t->done; }));
}

Tween& Tween::SetEase(Ease ease) {
  // Takes effect from the next step. Once the runner has dropped the tween, or on a default-made
  // handle, the lock yields null and the call is ignored.
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (auto s = state_.lock()) s->realTime = realTime;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> done) {
  // Replaces a callback set earlier; only one is kept.
  if (auto s = state_.lock()) s->onComplete = std::move(done);
  return *this;
}

bool Tween::Running() const {
  auto s = state_.lock();
  return s && !s->done && s->life->alive;
}

void Tween::Complete() {
  if (auto s = state_.lock()) TweenRunner::Finish(*s);
}

void Tween::Kill() {
  // The property stays at the value last applied.
  if (auto s = state_.lock()) s->done = true;
}

}  // namespace engine::ui
