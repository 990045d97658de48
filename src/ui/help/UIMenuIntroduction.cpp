/*
 * Switches the help pages by setting every tab and page again from one index, so no earlier
 * selection has to be undone.
 */
#include "ui/help/UIMenuIntroduction.h"

#include "ui/widgets/UISelectButton.h"

namespace borl {

void UIMenuIntroduction::Init() {
  ZoomInWrapper();
  curSelectIndex = 0;
  setSelect(0);
}

void UIMenuIntroduction::setSelect(int index) {
  curSelectIndex = index;
  // The two lists are walked separately because their lengths may differ and entries may be empty.
  for (size_t i = 0; i < BtnsSelect.size(); ++i) {
    if (auto* button = BtnsSelect[i].TryGet()) button->SetState(static_cast<int>(i) == index ? 1 : 0);
  }
  for (size_t i = 0; i < selectObj.size(); ++i) {
    if (auto* page = selectObj[i].TryGet()) page->SetActive(static_cast<int>(i) == index);
  }
}

}  // namespace borl
