/*
 * Shows the page at the selected index and recolours the tab texts in separate loops, so the lists
 * may differ in length and empty entries are skipped.
 */
#include "ui/settings/TopNavigate.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace borl {

void TopNavigate::Select(int selected) {
  for (size_t i = 0; i < settingMenus.size(); ++i) {
    if (auto* page = settingMenus[i].TryGet()) page->SetActive(static_cast<int>(i) == selected);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    if (auto* text = texts[i].TryGet()) text->color = static_cast<int>(i) == selected ? selectedColor : idleColor;
  }
}

}  // namespace borl
