// The help pages: one page for each tab, the first shown on every opening.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "ui/hub/UIMenuBase.h"

namespace borl {

class UISelectButton;

class UIMenuIntroduction : public UIMenuBase {
 public:
  // --- authored ---
  std::vector<engine::Ref<UISelectButton>> BtnsSelect;
  /// The page of each tab, in tab order; an entry may be empty.
  std::vector<engine::Ref<engine::Object>> selectObj;

  // --- state ---
  int curSelectIndex = 0;

  void Init() override;
  /// A tab's button.
  void setSelect(int index);
};

}  // namespace borl
