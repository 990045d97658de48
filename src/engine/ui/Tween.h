// Tweens: a property of an object or a graphic moved from its present value to a target over a time, through
// an easing curve, on scaled time (stops while the game is paused) or on real time.
//
//   Tween::Complete(wrapper);                       // a running zoom jumps to its end
//   wrapper.transform().SetLocalScale(Vec3(0));
//   Tween::Scale(wrapper, Vec3(1), 0.25f).SetEase(Ease::OutBack).OnComplete([] { ... });
//
// The start value is read when the tween is made. Rotation tweens move Euler angles as plain numbers, so a
// target of 720 turns twice. On an interface element, Position moves the anchored position. A tween ends
// silently when its target is destroyed; its completion callback runs once, when it reaches its end or is
// completed early, never when it is killed.
#pragma once

#include <functional>
#include <memory>

#include "engine/math/Rotation.h"
#include "engine/ui/Color.h"
#include "engine/ui/Ease.h"

namespace engine {
class Object;
class Component;
class Lifetime;
}  // namespace engine

namespace engine::ui {

class CanvasGroup;
class Graphic;
struct TweenState;

enum class TweenKind { Scale, Position, Rotation, Alpha, Color, Fade, Value };

class Tween {
 public:
  Tween() = default;

  static Tween Scale(Object& object, Vec3 to, float duration);
  static Tween Position(Object& object, Vec3 to, float duration);
  static Tween Rotation(Object& object, Vec3 eulerDegrees, float duration);
  static Tween Alpha(CanvasGroup& group, float to, float duration);
  static Tween ColorTo(Graphic& graphic, Color to, float duration);
  /// The graphic's own alpha multiplier (its fade), apart from its colour.
  static Tween Fade(Graphic& graphic, float to, float duration);
  /// Any number: `set` receives the value each frame; the tween belongs to `owner` and ends with it.
  static Tween Value(Component& owner, float from, float to, float duration, std::function<void(float)> set);

  /// Every running tween on the object or on one of its components jumps to its end; callbacks run.
  static void Complete(Object& object);
  /// Every running tween on this component jumps to its end.
  static void Complete(Component& component);
  /// Stops the tweens on the object (and its components) without finishing them.
  static void Kill(Object& object);
  static void Kill(Component& component, TweenKind kind);
  static bool IsTweening(const Object& object);
  static int RunningCount();

  Tween& SetEase(Ease ease);
  /// Runs on real time, so it moves while the game is paused.
  Tween& SetRealTime(bool realTime = true);
  Tween& OnComplete(std::function<void()> done);

  bool Running() const;
  void Complete();
  void Kill();

 private:
  explicit Tween(std::shared_ptr<TweenState> state) : state_(state) {}
  static Tween Start(const Lifetime& target, Object& object, TweenKind kind, float duration,
                     std::function<void(float)> apply);
  std::weak_ptr<TweenState> state_;
};

}  // namespace engine::ui
