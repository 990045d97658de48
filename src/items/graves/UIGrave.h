// The grave's marker on the screen: the text of the grave's world label with a small tombstone, drawn where the
// grave lies on screen, so a fallen team-mate can be found from afar. It follows the world label: it copies that
// label's text, hides with it by night, and takes over from it at kHideWithin, where the world label gives way
// (GravePing::farDistance), so the same text never shows twice at one place. Both measure from the local
// player's camera to the same point.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace borl {

class UIGrave : public engine::Component {
 public:
  /// Nearer than this the marker hides and the world label shows instead.
  static constexpr float kHideWithin = 10;

  /// The object whose first world label supplies the text; a label whose object is hidden supplies none.
  engine::Ref<engine::Object> Grave;
  engine::Ref<engine::ui::Canvas> canvas;
  /// The point the marker sits on.
  engine::Ref<engine::Object> GravePos;
  engine::Ref<engine::ui::Text> GraveText;
  engine::Ref<engine::ui::Image> GraveImage;
  /// The local player's camera, found at run time.
  engine::Ref<engine::Object> mainCamera;
  engine::Ref<engine::ui::RectTransform> rectTrans;

  /// Whether the marker shows its text and picture.
  bool Shown() const;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  void Show(bool shown);
};

}  // namespace borl
