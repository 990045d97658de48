// The one-time questionnaire: authored questions under `parentItem`, and a submit button. Submitting needs
// every question answered; the choices become analytics events and the text answers feedback messages. The
// questionnaire counts as done ("UIQuestion" = 2, which keeps the menu from offering it again) only once all
// of that has been queued: without a connection for its text answers it says so and stays open, its answers
// kept for another try.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "ui/help/UIQuestionItem.h"
#include "ui/hub/UIMenuBase.h"

namespace borl {

class UIMenuQuestion : public UIMenuBase {
 public:
  static constexpr const char* kDoneKey = "UIQuestion";
  static constexpr int kDone = 2;

  // --- authored ---
  engine::Ref<engine::Object> parentItem;

  // --- state ---
  std::vector<engine::Ref<UIQuestionItem>> questions;

  void Init() override;
  /// The submit button.
  void OnClickOK();
};

}  // namespace borl
