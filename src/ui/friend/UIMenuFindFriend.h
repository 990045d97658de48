// The search panel of the friend screen: a field for a name or an account id, zoomed in over the screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/TextField.h"

namespace borl {

class UIMenuFriend;

class UIMenuFindFriend : public engine::Component {
 public:
  static constexpr float kZoomSeconds = 0.25f;
  static constexpr float kNoticeSeconds = 3;

  // --- authored ---
  /// The panel that zooms.
  engine::Ref<engine::Object> bg;
  engine::Ref<engine::ui::TextField> inputField;

  // --- state ---
  engine::Ref<UIMenuFriend> friendScreen;

  /// Opens the panel for `screen` with an empty field.
  void Show(UIMenuFriend& screen);
  /// Searches for the field's text; an empty field is refused with a notice and the panel stays.
  void onClickOK();
  /// Zooms the panel away and hides it.
  void onClickClose();

 private:
  engine::Routine HideAfterZoom();

  engine::RoutineHandle hiding_;
};

}  // namespace borl
