// The tooltip panel of the bag and its windows: a text on a background that fits it, opened at the pointer
// and closed again after kShowSeconds or by an empty text. The powerup list and the in-match panel use it too.
#pragma once

#include <string>

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class ItemInfo : public engine::Component {
 public:
  static inline engine::Ref<ItemInfo> Instance;
  /// Seconds a tooltip stays open after its last text.
  static constexpr float kShowSeconds = 5;
  /// Seconds of the fade in and out.
  static constexpr float kFadeSeconds = 0.2f;

  // --- authored ---
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> image;  // the background
  float padding = 16;

  // --- state ---
  engine::Vec2 defaultTextPos{0};
  bool leftCorner = false;
  float curTime = 0;
  bool isOpen = false;

  /// Opens the panel with `text` at a window pixel, or closes it with the empty text.
  void SetText(const std::string& text, engine::Vec2 pixels, bool leftCorner);
  /// Fades text and background to `opacity` over `time` seconds of real time.
  void Fade(float opacity, float time);
  /// Sizes the background to the text.
  void FitToText();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
