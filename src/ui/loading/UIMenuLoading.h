// The loading curtain of the menus: the hub's Loading screen, shown while online data or a party match is on its
// way. It fades in on every opening; hiding it is the hub's plain close.
#pragma once

#include "engine/scene/Ref.h"
#include "ui/hub/UIMenuBase.h"

namespace engine::ui {
class CanvasGroup;
}

namespace borl {

class UIMenuLoading : public UIMenuBase {
 public:
  /// Seconds of the fade in.
  static constexpr float kFadeSeconds = 0.15f;

  /// The group that fades the whole curtain; taken from the screen's object when the hub registers it.
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  void Setup() override;
  /// Finishes a fade still running and fades the curtain in from nothing.
  void Init() override;
  void Cleanup() override {}
  void UIResponse_Close() override;
};

}  // namespace borl
