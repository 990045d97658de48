// The base of the small card-like screens (the own card, another player's card and the head picker): the panel
// `bg` zooms in when the screen opens and out before it closes.
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/hub/UIMenuBase.h"

namespace borl {

class UIMenuCard : public UIMenuBase {
 public:
  // --- authored ---
  /// The card panel that zooms.
  engine::Ref<engine::Object> bg;

  /// Zooms the panel in from nothing.
  void Init() override;
  /// Zooms the panel out, then closes the screen; a second call while it closes does nothing.
  void CloseCard();
  bool Closing() const { return closing_.Running(); }

 private:
  engine::Routine CloseRoutine();

  engine::RoutineHandle closing_;
};

}  // namespace borl
