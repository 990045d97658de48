// A plain tab bar inside a settings page: one page and one tab text for each tab. The chosen page shows and its
// text takes the selected colour; the others hide and take the idle colour. The first page is chosen each
// time the bar is shown.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace borl {

class TopNavigate : public engine::Component {
 public:
  // --- authored ---
  std::vector<engine::Ref<engine::Object>> settingMenus;
  /// The tabs' texts, one for each page.
  std::vector<engine::Ref<engine::ui::Text>> texts;
  engine::ui::Color selectedColor{1.0f};
  engine::ui::Color idleColor{1.0f};

  void Select(int selected);

 protected:
  void OnEnable() override { Select(0); }
};

}  // namespace borl
