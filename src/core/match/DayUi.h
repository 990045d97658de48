// The banner that shows the day number for a few seconds when a new day starts: it comes in large and
// transparent, settles while it fades in, shrinks slowly, fades out and hides.
//
// The component sits on an object that stays active; the banner it shows and hides is its text's object, or the
// authored `banner` around it.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
namespace ui {
class Graphic;
class Text;
}  // namespace ui
}  // namespace engine

namespace borl {

class DayUi : public engine::Component {
 public:
  /// The banner's text; {0} is the day number.
  static constexpr const char* kDayFormat = "-第{0}天-";
  /// Seconds from the new day to the banner, and that the banner stays before it fades away.
  static constexpr float kShowDelay = 2;
  static constexpr float kStayTime = 4;
  /// The banner comes in at this many times its size and settles towards this many.
  static constexpr float kEntryScale = 3;
  static constexpr float kSettleScale = 1.2f;
  /// How quickly the text's scale follows the desired scale, a share a second.
  static constexpr float kScaleFollow = 3;

  // --- authored ---
  engine::Ref<engine::ui::Text> dayText;
  /// Shown and hidden with the text; none: the text's own object.
  engine::Ref<engine::Object> banner;
  /// Faded in and out with the text, behind it; may be none.
  engine::Ref<engine::ui::Graphic> backdrop;
  engine::Ref<engine::AudioSource> sfx;
  float fadeTime = 2;
  /// Units of scale a second by which the banner shrinks while it shows.
  float scaleSpeed = -0.2f;

  // --- state ---
  glm::vec3 desiredScale{0};
  glm::vec3 defaultScale{0};
  bool done = false;

  static std::string DayText(int32_t day);
  void SetDay(int32_t day);
  void StartFade();
  void FadeAway();
  void Hide();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Object* Banner() const;
  void FadeTo(float alpha, float seconds);
};

}  // namespace borl
